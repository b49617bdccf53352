#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Prints free text in the open linked non-fiscal receipt, as often as wanted.
class TfrmTextoLivre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTextoLivre(QWidget *owner);

    QLabel *Label1;
    QPlainTextEdit *mmTextoLivre;
    QPushButton *btnImprimir, *btnSair;

public slots:
    void btnImprimirClick();
    void btnSairClick();
};
