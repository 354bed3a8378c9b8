/*
 * Runs the test cases under a QApplication and turns critical messages of the "vur.ui" category
 * into test failures. The handler goes in before the application is constructed, so it also covers
 * that step.
 */
#include "support/test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The handler that was there before; every other message is passed on to it.
QtMessageHandler DefaultHandler = nullptr;

/// A missing text or icon fails whichever test comes across it.
void FailOnMissingResource(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg && qstrcmp(context.category, "vur.ui") == 0)
        ADD_FAILURE() << message.toStdString();
    else
        DefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TTestEnvironment environment;
    DefaultHandler = qInstallMessageHandler(FailOnMissingResource);
    // Qt heeds this attribute only if it is set before the application object exists.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
