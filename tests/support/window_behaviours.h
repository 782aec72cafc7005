#pragma once

#include "support/operator_driver.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace sibratarvel::test {

// One behaviour of the window model, as an operator sees it on any view.
struct WindowBehaviour {
    const char* name; // a test name: letters and digits
    std::function<void(OperatorDriver& window)> check;
};

// The behaviours every view of the window shows alike; each view's test
// program runs them all through its own driver.
const std::vector<WindowBehaviour>& windowBehaviours();

// A behaviour by its name, in a failing test's report.
void PrintTo(const WindowBehaviour& behaviour, std::ostream* out);

// A behaviour's name, for the tests run over the table.
std::string behaviourName(const ::testing::TestParamInfo<WindowBehaviour>& behaviour);

} // namespace sibratarvel::test
