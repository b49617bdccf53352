#include "emulator/files/Sped.h"

#include "emulator/files/Fields.h"
#include "emulator/files/Output.h"
#include "emulator/files/SpedBlockC.h"
#include "emulator/files/SpedLayout.h"

using ecf::Err;

namespace files {
namespace {

// Block 0: the opening record, then the units and items block C names and the observation
// its C490 carry. What only the taxpayer knows (0005, 0100, 0150...) is theirs to add.
void blockZero(SpedLines &sped, const SpedLayout &layout, const ecf::State &s, const SpedRequest &req,
               const SpedBlockC &c) {
    const ecf::Identity &id = s.id;
    sped.line({"0000", layout.version, "0", spedDate(req.first), spedDate(req.last), id.owner,
               digitsOf(id.cnpj), "", stateOf(id.city), digitsOf(id.ie), id.cityCode, digitsOf(id.im), "",
               std::string(1, req.profile), "1"});
    const auto &items = c.catalogue();
    sped.open('0', !items.empty() || c.observed());
    if (!items.empty())
        sped.line({"0190", "UN", "UNIDADE"});
    for (const auto &[code, desc] : items) {
        // mercadoria para revenda (00); NCM and the rest are the taxpayer's to complete
        std::vector<std::string> f = {"0200", code, desc, "", "", "UN", "00", "", "", "", "", ""};
        if (layout.cest)
            f.emplace_back();
        sped.line(std::move(f));
    }
    if (c.observed())
        sped.line({"0460", req.observation, "OBSERVACAO DO LANCAMENTO FISCAL " + req.observation});
    sped.close('0');
}

} // namespace

Err writeSped(memory::Store &store, const ecf::State &s, const SpedRequest &req, const std::string &path) {
    std::vector<ecf::ZRecord> zs;
    if (!store.zByDate(req.first, req.last, zs))
        return Err::MemoryFault;
    SpedBlockC blockC(store, s, req);
    if (!blockC.survey(zs))
        return Err::MemoryFault;
    Output out(path);
    if (Err e = out.opened(); e != Err::None)
        return e;
    const SpedLayout layout = spedLayout(req.first);
    SpedLines sped(out);
    blockZero(sped, layout, s, req, blockC);
    bool read = true;
    for (char b : layout.blocks)
        if (b == 'C') {
            read = blockC.write(sped, zs);
            if (!read)
                break;
        } else {
            sped.open(b, false);
            sped.close(b);
        }
    if (read)
        sped.finish();
    return out.finish(read);
}

} // namespace files
