/*
 * Tests seven coupon dialogs: open, sell, item discount or surcharge, item cancellation, subtotal
 * change, payment and closing. It checks each dialog's designed controls and the length limits of
 * its inputs. Through CommandTest, the Commands cases build a dialog, optionally change its
 * fields, and click its OK button. Each case then expects one library call, shown as an argument
 * summary where empty fields become null. The ItemFiscal global picks between the fiscal and
 * non-fiscal item cancellation, so TearDown resets it after each test.
 */
#include "dialogs/DialogGlobals.h"
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UAcresceItem.h"
#include "dialogs/coupon/UAcresceSubtotal.h"
#include "dialogs/coupon/UCancelaItem.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "tests/dialogs/coupon/DialogCases.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace dialogtest;

// Adds two things to CommandTest: a preset subtotal, and a reset of the ItemFiscal global after
// each test.
class CouponDialogs : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        lib.setOutText("Tolvo_SubTotal", 0, "00000000001500"); // the payment dialog reads it when shown
    }
    void TearDown() override {
        // Some cases set the global ItemFiscal, which would otherwise carry into later tests.
        ItemFiscal = false;
        CommandTest::TearDown();
    }
};

TEST_F(CouponDialogs, ControlsAsDesigned) {
    {
        TfrmAbreCupom d(nullptr);
        expectControls(d, {{"", "windowTitle", "Abrir Cupom Fiscal"},
                           {"Label3", "text", "CNPJ / CPF:"},
                           {"Label1", "text", "Nome:"},
                           {"Label2", "text", "Endereço:"},
                           {"edtCNPJ_CPF", "maxLength", "30"},
                           {"edtCNPJ_CPF", "text", ""},
                           {"edtNome", "maxLength", "32767"},
                           {"btnOK", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmVendeItem d(nullptr);
        expectControls(d, {{"", "windowTitle", "Vender Item Fiscal"},
                           {"GroupBox1", "title", "Itens de Venda"},
                           {"lblCodProd", "text", "Código do  Produto:"},
                           {"edtCodProduto", "text", "1234567890123"},
                           {"lblDesc", "text", "Descrição:"},
                           {"edtDescricao", "text", "Produto de Venda"},
                           {"lblAliq", "text", "Alíquota:"},
                           {"edtAliquota", "text", "01"},
                           {"grpbDesconto", "title", "Desconto no Item"},
                           {"rbPorcentagem", "text", "Porcentagem"},
                           {"rbPorcentagem", "checked", "false"},
                           {"rbValor", "text", "Valor"},
                           {"rbValor", "checked", "false"},
                           {"edtValorDesconto", "text", ""},
                           {"grpbValorUnitario", "title", "Valor Unitário"},
                           {"lblDecimais", "text", "Casas Decimais:"},
                           {"lblR", "text", "R$"},
                           {"rb2", "text", "2 "},
                           {"rb2", "checked", "true"},
                           {"rb3", "text", "3"},
                           {"edtR", "text", "1,00"},
                           {"rgTipoQuantidade", "title", "Tipo da Quantidade"},
                           {"rgTipoQuantidade", "items", "Inteira|Fracionada@0"},
                           {"lblQuant", "text", "Quantidade:"},
                           {"edtQuantidade", "text", "10"},
                           {"btnVenderItem", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmAcresceItem d(nullptr);
        expectControls(d, {{"", "windowTitle", "Desconto/Acréscimo Item Fiscal"},
                           {"lblOper", "text", "Operação:"},
                           {"rgDescAcres", "title", ""},
                           {"rgDescAcres", "items", "Desconto |Acréscimo@0"},
                           {"lblNumItem", "text", "Número Item: "},
                           {"edtNumItem", "maxLength", "3"},
                           {"rgValorPerc", "items", "Valor|Percentual@0"},
                           {"lblValPerc", "text", "Valor / Percentual"},
                           {"lblObs", "text", "Obs.: Só poderá ser executado se a operação for de entrada."},
                           {"lblObs", "hidden", "true"},
                           {"btnAcresDesc", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmCancelarItem d(nullptr);
        expectControls(d, {{"", "windowTitle", "Cancelar Item Fiscal"},
                           {"Label1", "text", "Número Item: "},
                           {"edtNumItem", "text", ""},
                           {"btnConectar", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmAlterarSubtotal d(nullptr);
        expectControls(d, {{"", "windowTitle", "Alterar Subtotal"},
                           {"cbCancelar", "text", "Cancelar Operação de Acréscimo/Desconto no Subtotal"},
                           {"cbCancelar", "checked", "false"},
                           {"rgOperacao", "title", "Operação"},
                           {"rgOperacao", "items", "Desconto|Acréscimo@0"},
                           {"rgValorPerc", "title", "Operação por"},
                           {"rgValorPerc", "items", "Valor|Percentual@0"},
                           {"Label2", "text", "Valor / Percentual:"},
                           {"btnOk", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
    {
        TfrmPagamento d(nullptr);
        expectControls(d, {{"", "windowTitle", "Pagamento"},
                           {"Label2", "text", "Valor a ser Pago"},
                           {"edtValorCupom", "enabled", "false"},
                           {"edtValorCupom", "text", ""},
                           {"Label3", "text", "Cod. Meio Pagamento:"},
                           {"edtCodMeio", "maxLength", "30"},
                           {"Label1", "text", "Valor Pagamento:"},
                           {"Label4", "text", "Digitar com 2 casas decimais"},
                           {"edtValor", "maxLength", "80"},
                           {"btnConectar", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
        // The amount to pay is for display only: it takes no focus and is shown large and bold.
        EXPECT_EQ(d.edtValorCupom->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(d.edtValorCupom->font().bold());
        EXPECT_GT(d.edtValorCupom->font().pointSizeF(), d.edtCodMeio->font().pointSizeF()) << "large type";
        EXPECT_TRUE(d.Label4->isEnabled()) << "the hint reads as plainly as the other labels";
    }
    {
        TfrmEncerrarDoc d(nullptr);
        expectControls(d, {{"", "windowTitle", "Encerrar Documento"},
                           {"Label1", "text", "Texto Promocional:"},
                           {"mmTexto", "plainText", "Obrigado e volte sempre!"},
                           {"btnConectar", "text", "&OK"},
                           {"btnSair", "text", "&Sair"}});
    }
}

// 32767 is QLineEdit's default maxLength, so these fields keep the default with no limit set.
TEST_F(CouponDialogs, LengthLimitsOfTheFreeInputs) {
    TfrmCancelarItem cancel(nullptr);
    EXPECT_EQ(cancel.edtNumItem->maxLength(), 32767) << "no limit";
    TfrmVendeItem sell(nullptr);
    for (QLineEdit *e : sell.findChildren<QLineEdit *>())
        EXPECT_EQ(e->maxLength(), 32767) << e->objectName().toStdString();
    TfrmAcresceItem discount(nullptr);
    EXPECT_EQ(discount.edtValorPerc->maxLength(), 32767);
    TfrmEncerrarDoc closing(nullptr);
    EXPECT_EQ(memoCapacity(closing.mmTexto), 384);
}

// Every case in the table passes through run.
TEST_F(CouponDialogs, Commands) {
    const CommandCase cases[] = {
        {"open with empty customer", make<TfrmAbreCupom>(), "btnOK", "Tolvo_AbreCupomMFD", "null,null,null",
         true},
        {"open for a customer", make<TfrmAbreCupom>([](TfrmAbreCupom &d) {
             // Text with accents is sent as single Latin-1 bytes, so "João" reaches the call as
             // "Jo\xe3o".
             d.edtCNPJ_CPF->setText("12.345.678/0001-90");
             d.edtNome->setText(QString::fromUtf8("João da Silva"));
             d.edtEndereco->setText(QString::fromUtf8("Rua da Ação, 1"));
         }),
         "btnOK", "Tolvo_AbreCupomMFD",
         "\"12.345.678/0001-90\",\"Jo\xe3o da Silva\",\"Rua da A\xe7\xe3o, 1\"", true},
        {"sell with the defaults", make<TfrmVendeItem>(), "btnVenderItem", "Tolvo_VendeItem",
         "\"1234567890123\",\"Produto de Venda\",\"01\",\"I\",\"10\",2,\"1,00\",\"$\",null", true},
        {"sell by percentage, 3 decimals, fractional", make<TfrmVendeItem>([](TfrmVendeItem &d) {
             // Percentage sends "%" as the discount type.
             d.rbPorcentagem->setChecked(true);
             // Three decimals sends 3 in place of 2.
             d.rb3->setChecked(true);
             // Index 1 of the quantity type sends "F", so the quantity "1,5" goes as typed.
             d.rgTipoQuantidade->setItemIndex(1);
             d.edtValorDesconto->setText("5,00");
             d.edtQuantidade->setText("1,5");
         }),
         "btnVenderItem", "Tolvo_VendeItem",
         "\"1234567890123\",\"Produto de Venda\",\"01\",\"F\",\"1,5\",3,\"1,00\",\"%\",\"5,00\"", true},
        {"sell with an amount discount", make<TfrmVendeItem>([](TfrmVendeItem &d) {
             // The amount option sends "$" with its value. "$" is also sent when neither option is
             // checked.
             d.rbValor->setChecked(true);
             d.edtValorDesconto->setText("0,10");
             // An empty product code goes as null.
             d.edtCodProduto->setText("");
         }),
         "btnVenderItem", "Tolvo_VendeItem",
         "null,\"Produto de Venda\",\"01\",\"I\",\"10\",2,\"1,00\",\"$\",\"0,10\"", true},
        {"item discount with the defaults", make<TfrmAcresceItem>(), "btnAcresDesc",
         "Tolvo_AcrescimoDescontoItemMFD", "null,\"D\",\"$\",null", true},
        {"item surcharge by percentage", make<TfrmAcresceItem>([](TfrmAcresceItem &d) {
             d.edtNumItem->setText("2");
             d.rgDescAcres->setItemIndex(1);
             d.rgValorPerc->setItemIndex(1);
             d.edtValorPerc->setText("10,00");
         }),
         "btnAcresDesc", "Tolvo_AcrescimoDescontoItemMFD", "\"2\",\"A\",\"%\",\"10,00\"", true},
        {"item discount does not look at ItemFiscal", make<TfrmAcresceItem>([](TfrmAcresceItem &d) {
             // The item discount goes to the same MFD call whatever ItemFiscal holds.
             ItemFiscal = false;
             d.edtNumItem->setText("1");
         }),
         "btnAcresDesc", "Tolvo_AcrescimoDescontoItemMFD", "\"1\",\"D\",\"$\",null", true},
        {"fiscal item cancellation, empty item",
         make<TfrmCancelarItem>([](TfrmCancelarItem &) { ItemFiscal = true; }), "btnConectar",
         "Tolvo_CancelaItemGenerico", "null", false},
        {"non-fiscal item cancellation", make<TfrmCancelarItem>([](TfrmCancelarItem &d) {
             // With ItemFiscal false the non-fiscal cancellation is called. The item number is
             // passed untrimmed, leading space included.
             ItemFiscal = false;
             d.edtNumItem->setText(" 3");
         }),
         "btnConectar", "Tolvo_CancelaItemNaoFiscalMFD", "\" 3\"", false},
        {"subtotal discount with the defaults", make<TfrmAlterarSubtotal>(), "btnOk",
         "Tolvo_AcrescimoDescontoSubtotalMFD", "\"D\",\"$\",null", true},
        {"subtotal surcharge by percentage", make<TfrmAlterarSubtotal>([](TfrmAlterarSubtotal &d) {
             d.rgOperacao->setItemIndex(1);
             d.rgValorPerc->setItemIndex(1);
             d.edtValorPerc->setText("5");
         }),
         "btnOk", "Tolvo_AcrescimoDescontoSubtotalMFD", "\"A\",\"%\",\"5\"", true},
        {"cancel a subtotal surcharge", make<TfrmAlterarSubtotal>([](TfrmAlterarSubtotal &d) {
             // With the box checked, the cancel call replaces the change and sends only the
             // operation letter.
             d.cbCancelar->setChecked(true);
             d.rgOperacao->setItemIndex(1);
             d.rgValorPerc->setItemIndex(1);
             d.edtValorPerc->setText("5");
         }),
         "btnOk", "Tolvo_CancelaAcrescimoDescontoSubtotalMFD", "\"A\"", true},
        {"payment", make<TfrmPagamento>([](TfrmPagamento &d) {
             d.edtCodMeio->setText("Dinheiro");
             d.edtValor->setText("10,00");
         }),
         "btnConectar", "Tolvo_EfetuaFormaPagamento", "\"Dinheiro\",\"10,00\"", true},
        {"close with the default text", make<TfrmEncerrarDoc>(), "btnConectar",
         "Tolvo_TerminaFechamentoCupom", "\"Obrigado e volte sempre!\"", false},
        {"close with two lines", make<TfrmEncerrarDoc>([](TfrmEncerrarDoc &d) {
             // The memo's line break goes out as CRLF, and á as a single Latin-1 byte.
             d.mmTexto->setPlainText(QString::fromUtf8("Obrigado!\nVolte já"));
         }),
         "btnConectar", "Tolvo_TerminaFechamentoCupom", "\"Obrigado!\r\nVolte j\xe1\"", false},
    };
    for (const auto &c : cases)
        run(c);
}

// Clicking Sair on each of the seven dialogs must close it without a library call.
TEST_F(CouponDialogs, ExitButtonsOnlyClose) {
    for (const Factory &f :
         {make<TfrmAbreCupom>(), make<TfrmVendeItem>(), make<TfrmAcresceItem>(), make<TfrmCancelarItem>(),
          make<TfrmAlterarSubtotal>(), make<TfrmPagamento>(), make<TfrmEncerrarDoc>()})
        exits(f);
}

// Selling does not close the dialog. A second click sends the edited code, and each sale brings
// its own message box, two in all.
TEST_F(CouponDialogs, SaleDialogStaysOpenForTheNextItem) {
    TfrmVendeItem d(nullptr);
    d.show();
    d.btnVenderItem->click();
    d.edtCodProduto->setText("789");
    d.btnVenderItem->click();
    EXPECT_EQ(lib.count("Tolvo_VendeItem"), 2);
    EXPECT_EQ(lib.last("Tolvo_VendeItem")->args[0].text, "789");
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(d.isVisible());
}

} // namespace
