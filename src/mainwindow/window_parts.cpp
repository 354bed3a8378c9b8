#include "window_parts.h"

#include "ui/gui_utils.h"

bool TWindowParts::OpenWebAddress(const QString& address, QWidget* parent) const
{
    const bool isOpen = Desktop().OpenWebAddress(address);
    if (!isOpen)
        TGUIUtils::ShowWarning(parent ? parent : &Window, Translation().GetMSG(Msg::PageNotOpened));
    return isOpen;
}
