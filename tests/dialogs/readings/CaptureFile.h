#pragma once
// A fixture that owns the serial capture beside the test program, and removes it afterwards.
#include "dialogs/readings/SerialCapture.h"
#include "tests/support/DialogFixture.h"

#include <cstdio>
#include <fstream>

namespace capturetest {

class CaptureFixture : public testsupport::DialogFixture {
protected:
    void TearDown() override {
        removeCapture();
        DialogFixture::TearDown();
    }
    void writeCapture(const std::string &bytes) {
        std::ofstream(dialogs::captureFile(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void removeCapture() { std::remove(dialogs::captureFile().c_str()); }

    static QString success() { return QString::fromUtf8("Operação executada com Sucesso!"); }
    static QString invalid() { return QString::fromUtf8("Erro Nº -2 - Parâmetro inválido"); }
};

} // namespace capturetest
