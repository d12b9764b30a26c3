#pragma once

// What every test main does around its application object.
namespace ludo::testing {

// Test discovery runs a binary without the test environment: unless a display is named, the
// tests draw offscreen on the software scene graph, as they do under CTest.
void preferOffscreen();

// GoogleTest over the arguments the application object has left.
int runTests(int& argc, char** argv);

}  // namespace ludo::testing
