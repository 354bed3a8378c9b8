#pragma once

class QWidget;

/// Brings a panel of criteria back to nothing chosen, for a mask that offers to start afresh: every list shows its
/// first entry and the models' list none, every box is unticked and every plain field empty, in the panels within as
/// well. Lists of several choices, month pickers and the free-text field keep what they show. Lives on the UI thread.
void CtrlReset(QWidget* container);
