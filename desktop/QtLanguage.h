#pragma once
// Qt's own texts (standard buttons, file dialogs, context menus) in Brazilian Portuguese, as
// every text of the program is, whatever the system's language: "Sim"/"Não" on a Yes/No box.
// The program's own texts are not Qt's and stay as they are.
class QCoreApplication;

namespace desktop {

// Loads Qt's pt_BR catalog into the application; false (Qt stays in English) when it is not
// installed.
bool loadQtPortuguese(QCoreApplication &app);

} // namespace desktop
