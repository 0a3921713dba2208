// Test entry for folders with windows: a QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/test_environment.h"

int main(int argc, char** argv)
{
    testenv::prepareProcessEnvironment();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testenv::resetProcessStateAfterEachTest();
    return RUN_ALL_TESTS();
}
