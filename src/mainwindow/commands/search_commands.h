#pragma once

#include "alerts/saved_searches.h"
#include "masks/masks.h"
#include "ui/messages.h"

struct TWindowParts;

/// What the search masks work with.
TMaskServices MaskServices(const TWindowParts& parts);

/// How long the feed is given to take a change of the searches.
inline constexpr std::chrono::milliseconds FeedTakesChange{150};

/// The please-wait window, while the feed takes a change of the searches; then runs `then` and closes it.
void WhileFeedTakes(const TWindowParts& parts, std::chrono::milliseconds shown, std::function<void()> then = {});

/// The commands of the saved-search page. Lives on the UI thread.
class TSearchCommands final : public QObject
{
    Q_OBJECT

public:
    explicit TSearchCommands(const TWindowParts& parts);

    /// After a mask has stored a new search: fills the category's list anew and tells the feed.
    void Added(TSearchEntryType type);

private:
    void AddEditing();
    void AddSwitches();
    void AddDeleting();
    void AddExchange();

    TOnMaskClosed OnAdded();
    void NewFromTemplate(TSearchEntry search);
    void Edit(const TRowHandle& row);
    /// Asks, and on yes removes the rows and runs `then`.
    void Delete(Msg question, const TRowHandles& rows, std::function<void()> then = {});

    const TWindowParts& fParts;
    TSavedSearches& fSearches;
};
