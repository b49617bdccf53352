/*
 * Maps each error code to its fixed Portuguese message. Optionally appends a detail and keeps the
 * result within kMaxErrorText cp1252 characters. Length is counted in code points, because each
 * one becomes a single cp1252 character once converted. An over-long text is cut back at a space
 * and ends in an ellipsis.
 */
#include "emulator/model/Errors.h"

namespace ecf {

// One text per enumerator, with no default case, so a code outside the enumerators reaches the
// fallback below.
std::string errorText(Err e) {
    switch (e) {
    case Err::None:
        return "Sem erro";
    case Err::PortClosed:
        return "Porta de comunicação não aberta";
    case Err::NoAnswer:
        return "Impressora não responde (desligada)";
    case Err::Timeout:
        return "Tempo esgotado: a impressora não respondeu (o comando pode ter sido executado)";
    case Err::InvalidParameter:
        return "Parâmetro inválido";
    case Err::DocumentOpen:
        return "Existe um documento aberto";
    case Err::NoDocumentOpen:
        return "Nenhum documento aberto";
    case Err::CouponNotOpen:
        return "Cupom fiscal não está aberto";
    case Err::OutOfSequence:
        return "Comando fora de sequência";
    case Err::RateNotProgrammed:
        return "Alíquota não programada";
    case Err::ItemNotFound:
        return "Item inexistente";
    case Err::ItemCancelled:
        return "Item já cancelado";
    case Err::ItemAdjusted:
        return "Item já recebeu desconto ou acréscimo";
    case Err::SubtotalAdjusted:
        return "Subtotal já recebeu desconto ou acréscimo";
    case Err::NoSubtotalAdjustment:
        return "Não há desconto ou acréscimo no subtotal";
    case Err::MethodNotProgrammed:
        return "Forma de pagamento não programada";
    case Err::NotFullyPaid:
        return "Total não foi pago";
    case Err::NoItems:
        return "Documento sem itens";
    case Err::AmountTooLarge:
        return "Valor acima do permitido";
    case Err::NegativeTotal:
        return "Desconto maior que o total";
    case Err::ZPending:
        return "Redução Z pendente";
    case Err::ZAlreadyDone:
        return "Redução Z do dia já emitida";
    case Err::DayClosedForSales:
        return "Dia fechado: não é permitido emitir documentos nesta data";
    case Err::ProgrammingNeedsDayClosed:
        return "Programação permitida somente com o dia fechado (após a Redução Z)";
    case Err::TechnicalInterventionOnly:
        return "Permitido somente em intervenção técnica";
    case Err::RatesFull:
        return "Capacidade de alíquotas esgotada";
    case Err::TableFull:
        return "Capacidade da tabela esgotada";
    case Err::AlreadyProgrammed:
        return "Nome já programado";
    case Err::ReportNotProgrammed:
        return "Relatório gerencial não programado";
    case Err::TotalizerNotProgrammed:
        return "Totalizador não fiscal não programado";
    case Err::LinkedNotAllowed:
        return "Comprovante vinculado não permitido";
    case Err::LinkedAmountTooLarge:
        return "Valor do comprovante vinculado maior que o pagamento";
    case Err::CouponNotFound:
        return "Cupom fiscal não encontrado";
    case Err::NoLinkedReceipt:
        return "Não há comprovante vinculado emitido";
    case Err::CancellationNotAllowed:
        return "Cancelamento não permitido";
    case Err::PaperEnd:
        return "Fim do papel";
    case Err::CoverOpen:
        return "Tampa aberta";
    case Err::FiscalMemoryFull:
        return "Memória fiscal lotada";
    case Err::MemoryFault:
        return "Erro na memória da impressora";
    case Err::NoData:
        return "Não há dados no intervalo pedido";
    case Err::FileError:
        return "Erro ao gravar o arquivo";
    case Err::OtherPrinter:
        return "Arquivo de fita-detalhe de outra impressora";
    case Err::WrongProfile:
        return "Perfil incorreto";
    case Err::MemoryOutdated:
        return "Memória de leiaute antigo demais";
    case Err::CopyRunning:
        return "Leitura das memórias em andamento";
    case Err::WrongModel:
        return "Comando não suportado por este modelo";
    case Err::MemoryDamaged:
        return "Memória danificada: não será reinicializada";
    case Err::MemoryVersion:
        return "Memória de versão desconhecida";
    case Err::MemoryReadOnly:
        return "Memória somente para leitura";
    case Err::MemoryUnreachable:
        return "Memória inacessível";
    case Err::MemoryReplaced:
        return "Memória da impressora apagada ou substituída: abra a porta novamente";
    case Err::OutputIsMemory:
        return "Arquivo de destino é a memória da impressora (ou seu -wal, -shm ou -journal)";
    case Err::SettingsUnreadable:
        return "Tolvo.ini ilegível";
    case Err::MemoryOtherName:
        return "Memória aberta com outro nome";
    case Err::OutputNotRegular:
        return "Arquivo de destino não é um arquivo comum";
    case Err::OutputIsSettings:
        return "Arquivo de destino é o Tolvo.ini ou o Cheques.ini da impressora";
    case Err::MemoryUpdating:
        return "Memória em atualização por outro programa";
    case Err::CheckFileMissing:
        return "Arquivo Cheques.ini não encontrado";
    case Err::BankUnknown:
        return "Banco não cadastrado em Cheques.ini";
    case Err::CheckLayoutInvalid:
        return "Leiaute do banco inválido em Cheques.ini";
    case Err::CheckAmountBeyondLayout:
        return "Valor não cabe no leiaute do cheque";
    case Err::CheckTextBeyondLayout:
        return "Texto não cabe no leiaute do cheque";
    case Err::ClockBehind:
        return "Relógio antes do último documento ou dia aberto";
    case Err::ValueBeyondField:
        return "Valor maior que o campo do arquivo fiscal";
    case Err::NotTapeDownload:
        return "Arquivo de origem não é um download da fita-detalhe";
    case Err::SourceUnreadable:
        return "Arquivo de origem não pode ser lido";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a number.
    return "Erro desconhecido";
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per code
// point. For example, "não" is 4 bytes but 3 characters.
std::size_t cp1252Length(std::string_view utf8) {
    std::size_t chars = 0;
    for (unsigned char c : utf8)
        chars += (c & 0xC0) != 0x80;
    return chars;
}

std::string errorText(Err e, const std::string &detail) {
    std::string text = errorText(e);
    if (!detail.empty())
        text += " - " + detail;
    // A text within the limit is returned whole, detail included.
    if (cp1252Length(text) <= kMaxErrorText)
        return text;
    // Whole words up to the limit, then an ellipsis (one character in cp1252).
    std::size_t chars = 0, cut = 0;
    // Walks at most kMaxErrorText code points, skipping continuation bytes, and remembers the byte
    // offset of the last space seen, so the cut never splits a word or a character.
    for (std::size_t i = 0; i < text.size() && chars < kMaxErrorText; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (text[i] == ' ')
            cut = i;
        ++chars;
    }
    // The kept part ends before a space among the first 99 characters, so it has at most 98, and
    // the ellipsis brings it to at most 99. If there is no space there, cut stays 0 and only the
    // ellipsis remains.
    text.resize(cut);
    return text + "\u2026";
}

} // namespace ecf
