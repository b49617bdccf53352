/*
 * Declares a dialog with a label, a plain-text memo and two buttons, whose clicks are handled by
 * the two public slots.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Closes the coupon with a promotional text.
class TfrmEncerrarDoc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEncerrarDoc(QWidget *owner);

    QLabel *Label1;
    QPlainTextEdit *mmTexto;
    QPushButton *btnConectar, *btnSair;

public slots:
    void btnConectarClick();
    void btnSairClick();
};
