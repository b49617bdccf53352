#pragma once
// Length limits that stop further typing without cutting what is already there, as the
// authentication text's limit follows the line count.
class QLineEdit;

namespace dialogs {

// The room the authentication text has after skipping lines: 50 - lines; 0 (also when the
// skip reaches or passes 50) means no limit.
int authenticationLimit(int lines);

// Limits what can be typed into edit to limit characters (0: no limit). Text already longer
// stays; it can only shrink until it fits again.
void limitTyping(QLineEdit *edit, int limit);

} // namespace dialogs
