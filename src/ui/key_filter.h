#pragma once

#include <QString>

class QWidget;

// Filters for what is typed into a field. Editing keys and shortcuts pass, so pasted text is not filtered.

void AcceptDigitsOnly(QWidget* field);
void RefuseCharacters(QWidget* field, const QString& refused);

/// Refuses the quotes and angle brackets that names and search texts do without.
void RefuseQuotes(QWidget* field);
