#pragma once
class QWidget;

// The hidden dialog instances made at start-up; they stay hidden until the program ends,
// but their creation handlers run.
void createStartupForms(QWidget *owner);
