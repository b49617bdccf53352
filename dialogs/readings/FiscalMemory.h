#pragma once
// The two fiscal memory reading dialogs: a range of dates or of Z reductions, printed or sent
// out through the serial port, whose capture then shows in the memo. They differ in their
// detail box and the flag it gives.
#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

class CaptureMemo;
class RadioGroup;

using FiscalMemoryOperation = int32_t (*)(const std::string &first, const std::string &last,
                                          const std::string &detail);

// kind 0 by date, anything else by reduction; destination 0 printer, anything else serial.
FiscalMemoryOperation fiscalMemoryOperation(int kind, int destination);

class FiscalMemoryReading : public QDialog {
    Q_OBJECT
public:
    RadioGroup *rgTipo;
    QLabel *Label1;
    QLineEdit *edtInicial;
    QLabel *Label2;
    QLineEdit *edtFinal;
    RadioGroup *rgDestino;
    QPushButton *Button1, *Button2;
    CaptureMemo *Memo1;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    FiscalMemoryReading(QWidget *owner, const char *caption, const char *detailName,
                        const char *detailCaption);
    // The flag the library gets for the detail box as it stands.
    virtual std::string detailFlag() const = 0;
    QCheckBox *detail_;
};

} // namespace dialogs
