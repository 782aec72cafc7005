#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <variant>

namespace sibratarvel {

// Why a file operation failed, in the operator's words (French).
struct FileFailure {
    std::string reason;
};

// What a file operation gives: its value, or why it failed. An operation that
// gives nothing but its success holds std::monostate.
template <typename T = std::monostate> class [[nodiscard]] FileResult {
  public:
    FileResult() requires std::same_as<T, std::monostate>
    = default;
    FileResult(T value) : held_(std::move(value)) {}
    FileResult(FileFailure failure) : held_(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(held_); }

    T& operator*() { return std::get<T>(held_); }
    const T& operator*() const { return std::get<T>(held_); }
    T* operator->() { return &std::get<T>(held_); }
    const T* operator->() const { return &std::get<T>(held_); }

    // Why it failed, when it did.
    const std::string& reason() const { return std::get<FileFailure>(held_).reason; }

  private:
    std::variant<T, FileFailure> held_;
};

} // namespace sibratarvel
