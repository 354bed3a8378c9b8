/*
 * Points the XDG folders into a temporary home and sets or clears the other variables for the
 * whole process. It must be constructed before the application object, since Qt chooses its
 * platform from QT_QPA_PLATFORM at that point.
 */
#include "test_environment.h"

TTestEnvironment::TTestEnvironment()
{
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(folder, fHome.Path(folder).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", fHome.Path().toLocal8Bit());
    qunsetenv("VUR_DATA_FOLDER");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "C.UTF-8");
    for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(proxy);
    // VUR_TEST_PLATFORM=xcb shows the windows of a test.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VUR_TEST_PLATFORM", "offscreen").toLocal8Bit());
}
