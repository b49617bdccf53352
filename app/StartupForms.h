#pragma once
class QDialog;
class QWidget;

// The hidden dialog instances made at start-up; they stay hidden until the program ends,
// but their creation handlers run. made, when given, hears of each one as it is made (the
// start-up benchmark times them).
void createStartupForms(QWidget *owner, void (*made)(QDialog *dialog) = nullptr);
