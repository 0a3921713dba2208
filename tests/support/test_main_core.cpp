// Test entry for folders that need only QtCore.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/test_environment.h"

int main(int argc, char** argv)
{
    testenv::prepareProcessEnvironment();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testenv::resetProcessStateAfterEachTest();
    return RUN_ALL_TESTS();
}
