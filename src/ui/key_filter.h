#pragma once

#include <QString>

class QWidget;

// Filters for what is typed into a field. Editing keys and shortcuts pass, and text inserted through the context menu
// is not filtered.

/// Refuses Ctrl+C, Ctrl+X and Ctrl+V as well.
void AcceptDigitsOnly(QWidget* field);
void RefuseCharacters(QWidget* field, const QString& refused);

/// Refuses the quotes and angle brackets that names and search texts do without.
void RefuseQuotes(QWidget* field);
