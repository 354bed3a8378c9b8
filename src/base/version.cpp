#include "version.h"

QString GetVersion()
{
    return VUR_VERSION;
}
