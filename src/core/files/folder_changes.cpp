/*
 * A change source that reports nothing: never active, it leaves finding changes to the caller's
 * listings, and its wait is a plain pause.
 */
#include "files/folder_changes.h"

namespace sibratarvel {

namespace {

class ListingOnly final : public FolderChanges {
  public:
    void rewatch() override {}
    bool active() const override { return false; }
    bool tellsWriters() const override { return false; }
    Batch take() override { return {}; }

    Batch wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) override {
        pauseUntil(until, stop);
        // `complete` stays true: active(), not the batch, calls for listing.
        return {};
    }
};

} // namespace

std::unique_ptr<FolderChanges> listingOnly() {
    return std::make_unique<ListingOnly>();
}

} // namespace sibratarvel
