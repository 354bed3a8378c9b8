/*
 * Runs the test cases under a QCoreApplication, for code that needs no widgets.
 */
#include "support/test_environment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TTestEnvironment environment;
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
