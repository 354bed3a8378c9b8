#pragma once

#include "support/temp_folder.h"
#include "support/testing.h"
#include "ui/browser/browser_engine.h"
#include "ui/browser/browser_pane.h"

#include <QTest>
#include <QWebEngineView>

#include <unistd.h>

/// Settings for a real browser engine that keeps its files in the test's folder. Its users link `ui_browser`.
inline TBrowserSettings TestBrowserSettings(const TTempFolder& folder)
{
    return {.Folder = folder.Path("browser"), .IsElevated = geteuid() == 0};
}

/// What a script in the main frame of the pane's page comes to; nothing when the pane shows no page or takes too long.
inline QVariant Evaluate(TDUVUzozivr& pane, const QString& script)
{
    auto* view = pane.findChild<QWebEngineView*>();
    if (!view)
        return {};
    std::optional<QVariant> result;
    view->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    return WaitUntil([&] { return result.has_value(); }, 20s) ? *result : QVariant();
}

/// Clicks the middle of the first element that `selector` finds, with the mouse, as the dealer does, and waits until
/// the page has had the click unless it went to a frame. False when the page has no such element or never gets the
/// click.
inline bool ClickInPage(TDUVUzozivr& pane, const QString& selector, Qt::MouseButton button = Qt::LeftButton)
{
    // A window's property outlasts a document opened anew, which drops the listeners.
    const QString clicks = "(globalThis.vurTestClicks ?? 0)";
    const QVariantList box =
        Evaluate(pane,
                 QString("(() => { const e = document.querySelector('%1'); if (!e) return [];"
                         "e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
                         "if (e instanceof HTMLIFrameElement) return [r.left + r.width / 2, r.top + r.height / 2];"
                         "addEventListener('pointerup', () => globalThis.vurTestClicks = %2 + 1,"
                         "{capture: true, once: true});"
                         "return [r.left + r.width / 2, r.top + r.height / 2, %2]; })()")
                     .arg(selector, clicks))
            .toList();
    auto* view = pane.findChild<QWebEngineView*>();
    if (box.size() < 2 || !view || !view->focusProxy())
        return false;
    const double zoom = view->page()->zoomFactor();
    const QPoint middle(qRound(box[0].toDouble() * zoom), qRound(box[1].toDouble() * zoom));
    QTest::mouseClick(view->focusProxy(), button, {}, middle);
    return box.size() == 2 || WaitUntil([&] { return Evaluate(pane, clicks).toInt() > box[2].toInt(); });
}
