#pragma once
#include "dialogs/LateBuild.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Authenticates a document on the document printer after skipping some lines; the text
// has the room the skipped lines leave.
class TfrmAutenticaDocumento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutenticaDocumento(QWidget *owner, dialogs::Build when = dialogs::Build::Now);

    QLabel *Label1, *edtTextoAutenticacaoLabel;
    QComboBox *cbNumSaltoLinhas;
    QLineEdit *edtTextoAutenticacao;
    QPushButton *Button1, *Button2;

public slots:
    void cbNumSaltoLinhasChange();
    void Button1Click();
    void Button2Click();

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
