#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Prints free text in the open linked non-fiscal receipt, as often as wanted.
class TfrmTextoLivre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTextoLivre(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1;
    QPlainTextEdit *mmTextoLivre;
    QPushButton *btnImprimir, *btnSair;

public slots:
    void btnImprimirClick();
    void btnSairClick();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
