#include "wait_forms.h"

#include "mainwindow/window_parts.h"
#include "ui/wait_form.h"

#include <memory>
#include <utility>

namespace {

/// A window that the desktop never paints holds up the work no longer than this.
constexpr auto PaintPatience = 250ms;

} // namespace

void ShowWaitForm(const TWindowParts& parts, const QString& text, bool withProgress, std::chrono::milliseconds shown,
                  std::function<void()> then)
{
    auto* form = new TWaitForm(parts.Translation(), text, withProgress, &parts.Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    IClock& clock = parts.Clock();
    // The span begins once the window is on the screen: work that holds up the event loop could else run before the
    // window has been painted, and the dealer would never see it.
    auto begin = std::make_shared<std::function<void()>>([&clock, form, shown, then = std::move(then)] {
        clock.After(shown, form, [form, then] {
            if (then)
                then();
            form->close();
        });
    });
    const auto beginOnce = [begin] {
        if (const auto run = std::exchange(*begin, {}))
            run();
    };
    QObject::connect(form, &TWaitForm::Painted, form, beginOnce);
    clock.After(PaintPatience, form, beginOnce);
    // Over the middle of the main window, where the dealer looks.
    form->adjustSize();
    form->move(parts.Window.geometry().center() - form->rect().center());
    form->show();
}
