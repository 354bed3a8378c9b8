#include "wait_forms.h"

#include "mainwindow/window_parts.h"
#include "ui/wait_form.h"

void ShowWaitForm(const TWindowParts& parts, const QString& text, bool withProgress, std::chrono::milliseconds shown,
                  std::function<void()> then)
{
    auto* form = new TWaitForm(parts.Translation(), text, withProgress, &parts.Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    parts.Clock().After(shown, form, [form, then = std::move(then)] {
        if (then)
            then();
        form->close();
    });
}
