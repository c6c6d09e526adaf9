#ifndef TESTBED_H
#define TESTBED_H

// Registers the test bed's QML types under "Corvina.TestBed" 1.0 (PtyPort); call it from a
// QUICK_TEST_MAIN_WITH_SETUP setup before the engine loads the test.
void registerTestBedTypes();

#endif // TESTBED_H
