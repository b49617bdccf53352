// A message box is never narrower than its title: the window manager would cut the title short.
#include "forms/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace forms;

namespace {

TEST(MessageBoxWidth, TheTitleIsReadWhole) {
    const Box cases[] = {
        // The Sintegra dialog's success box and the SPED dialog's failure box: short texts
        // under titles wider than them.
        {"Relatório Sintegra", "Arquivo gerado com sucesso"},
        {kProgramTitle, "Falha na execução!"},
        {kProgramTitle, "Perfil incorreto!"},
        {"Demo Zel", "Você tem certeza que deseja encerrar o Demo Zel?", BoxIcon::None, BoxButtons::YesNo},
        {"Erro", "Erro Nº -5 - Erro ao abrir a porta de comunicação", BoxIcon::Stop},
        {"Error", "Não foi possível abrir o arquivo", BoxIcon::Warning, BoxButtons::Ok, "/tmp/Sintegra.txt"},
    };
    for (const Box &box : cases) {
        SCOPED_TRACE(box.title.toStdString() + ": " + box.text.toStdString());
        const auto mb = makeQtBox(box);
        mb->show();
        QApplication::processEvents();
        EXPECT_GE(mb->width(), titleBarWidth(box.title, mb->font()));
        // The texts and buttons stay as they were.
        EXPECT_EQ(mb->windowTitle(), box.title);
        EXPECT_EQ(mb->text(), box.text);
        EXPECT_EQ(mb->buttons().size(), box.buttons == BoxButtons::YesNo ? 2 : 1);
        mb->hide();
    }
}

} // namespace
