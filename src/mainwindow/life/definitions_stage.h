#pragma once

struct TWindowParts;

/// Has the start-up fetch the price definitions before the feed opens them, if they are due.
void AddDefinitionsStage(const TWindowParts& parts);
