#pragma once
#include <QDialog>

class QPushButton;
namespace dialogs {
class CaptureMemo;
class RadioGroup;
} // namespace dialogs

// The X reading, printed or sent out through the serial port; the serial text is shown below.
class TFrmLeituraX : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeituraX(QWidget *owner);

    dialogs::RadioGroup *rgDestino;
    QPushButton *Button1, *Button2;
    dialogs::CaptureMemo *Memo1;

public slots:
    void Button1Click();
    void Button2Click();
};
