#pragma once
// The two fiscal memory reading dialogs: a range of dates or of Z reductions, printed or sent
// out through the serial port, whose capture then shows in the memo. They differ in their
// detail box and the flag it gives.
#include <QDialog>
#include <cstdint>
#include <initializer_list>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dialogs {

class RadioGroup;

using FiscalMemoryOperation = int32_t (*)(const std::string &first, const std::string &last,
                                          const std::string &detail);

// kind 0 by date, anything else by reduction; destination 0 printer, anything else serial.
FiscalMemoryOperation fiscalMemoryOperation(int kind, int destination);

class FiscalMemoryReading : public QDialog {
    Q_OBJECT
public:
    RadioGroup *rgTipo = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtInicial = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtFinal = nullptr;
    RadioGroup *rgDestino = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    // The controls in the order a dialog declares them, which is also the order the Tab key
    // goes through them. A label comes with its edit.
    enum class Control { Tipo, Inicial, Final, Destino, Imprimir, Sair, Memo, Detail };
    FiscalMemoryReading(QWidget *owner, const char *caption, const char *detailName,
                        const char *detailCaption, std::initializer_list<Control> order);
    // The flag the library gets for the detail box as it stands.
    virtual std::string detailFlag() const = 0;
    QCheckBox *detail_ = nullptr;
};

} // namespace dialogs
