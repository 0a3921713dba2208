#pragma once

// The recent-entries list of an editable combo box: what the user typed joins the top of
// the drop-down, at most ten entries, each text once whatever its letter case.

class QComboBox;

// Puts the combo box's text (blanks and control characters trimmed off both ends) at the
// top of its list unless the list holds it already; the box's own text is left as typed.
void AddToComboHistory(QComboBox* Combo);
