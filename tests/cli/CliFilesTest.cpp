// tolvo and the files around the memory: what is at the memory's name when it is not a memory,
// the settings file as a target, names in Windows-1252 and copies nobody may write.
#include "tests/cli/CliFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#ifdef CLI_TEST_QT_JSON
#include <QJsonDocument>
#include <QJsonParseError>
#endif

namespace clitest {
namespace {

namespace fs = std::filesystem;

// Whether text is one JSON document in UTF-8, as a real parser reads it.
::testing::AssertionResult isJson(const std::string &text) {
#ifdef CLI_TEST_QT_JSON
    QJsonParseError e{};
    QJsonDocument::fromJson(QByteArray::fromStdString(text), &e);
    if (e.error == QJsonParseError::NoError)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e.errorString().toStdString() << " at byte " << e.offset << "\n"
                                         << text;
#else
    { std::ofstream("resposta.json", std::ios::binary) << text; }
    const int rc =
        std::system("python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding=\"utf-8\"))' "
                    "resposta.json");
    if (rc == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "python3 json.load failed (" << rc << ")\n" << text;
#endif
}

TEST_F(CliTest, FitaRefusesToWriteOverTheSettingsItRead) {
    sellCoupon();
    // The ini in use, in another folder than the one tolvo runs in, given by several spellings.
    fs::create_directory("loja");
    copyMemory("loja/mem.sqlite");
    const std::string ini = "[Emulador]\nMemoria=mem.sqlite\n";
    dir.write("loja/Tolvo.ini", ini);
    fs::create_symlink(dir.path() + "/loja/Tolvo.ini", "atalho.ini");
    for (const std::string &target : {std::string("loja/Tolvo.ini"), dir.path() + "/loja/../loja/Tolvo.ini",
                                      std::string("./loja//Tolvo.ini"), std::string("atalho.ini")}) {
        const Result r = tolvo({"--ini", "loja/Tolvo.ini", "fita", "--coo", "1-1", "--saida", target});
        EXPECT_EQ(r.exit, 1) << target << "\n" << r.err;
        EXPECT_TRUE(has(r.err, "Arquivo de destino é o Tolvo.ini ou o Cheques.ini da impressora"))
            << target << "\n"
            << r.err;
        EXPECT_EQ(dir.read("loja/Tolvo.ini"), ini) << target;
    }
    // Another file of that folder is written as before.
    const Result r = tolvo({"--ini", "loja/Tolvo.ini", "fita", "--coo", "1-1", "--saida", "loja/fita.txt"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(has(dir.read("loja/fita.txt"), "CCF:000001"));
}

TEST_F(CliTest, JsonIsUtf8WhateverTheNamesHold) {
    sellCoupon();
    // A Windows program's Tolvo.ini, saved in Windows-1252: "memória.sqlite" with the byte 0xF3,
    // which names the file of that name in UTF-8, as every name the printer takes.
    const std::string name = "mem\xC3\xB3ria.sqlite";
    fs::create_directory("loja");
    copyMemory("loja/" + name);
    dir.write("loja/Tolvo.ini", "[Emulador]\r\nMemoria=mem\xF3ria.sqlite\r\n");
    for (const std::vector<std::string> &command :
         {std::vector<std::string>{"estado", "--json"}, {"verificar", "--json"}, {"chave", "--json"}}) {
        std::vector<std::string> args{"--ini", "loja/Tolvo.ini"};
        args.insert(args.end(), command.begin(), command.end());
        const Result r = tolvo(args);
        EXPECT_EQ(r.exit, 0) << command[0] << "\n" << r.out << r.err;
        EXPECT_TRUE(isJson(r.out)) << command[0];
        if (command[0] != "chave") {
            EXPECT_TRUE(has(r.out, "/loja/memória.sqlite\"")) << r.out;
        }
    }
    // A finding that names the file is JSON too: a memory that does not open.
    dir.write("loja/" + name, "");
    const Result r = tolvo({"--ini", "loja/Tolvo.ini", "verificar", "--json"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(isJson(r.out));
    // Our words and the file's name each as they are meant, side by side in one message.
    EXPECT_TRUE(has(r.out, "memória recusada: " + dir.path() + "/loja/memória.sqlite: arquivo vazio"))
        << r.out;
    EXPECT_FALSE(has(r.out, "Ã")) << r.out;
}

// An auditor's copy: a file nobody may write in a folder nobody may write, read by a user who is
// not its owner. It is read as it is; a copy whose journal it cannot read is refused for that.
TEST_F(CliTest, AReadOnlyCopyIsReadOrRefusedForItsRealReason) {
    sellCoupon("12,34");
    fs::create_directory("copia");
    const std::string copy = copyMemory("copia/mem.sqlite");
    // The journal's commits, unfolded, in a second copy: the port stays open while it is taken.
    fs::create_directory("diario");
    sellCoupon("5,00");
    fs::copy_file("mem.sqlite", "diario/mem.sqlite");
    fs::copy_file("mem.sqlite-wal", "diario/mem.sqlite-wal");
    ASSERT_GT(fs::file_size("diario/mem.sqlite-wal"), 0u);
    for (const char *f : {"copia/mem.sqlite", "diario/mem.sqlite", "diario/mem.sqlite-wal"})
        ASSERT_EQ(chmod(f, 0444), 0);
    for (const char *d : {"copia", "diario"})
        ASSERT_EQ(chmod(d, 0555), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string before = dir.read("copia/mem.sqlite");

    Result r = tolvoAsUser({"--memoria", copy, "estado", "--json"});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "\"gt_centavos\": 1234,")) << r.out;
    r = tolvoAsUser({"--memoria", copy, "verificar"});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "Resultado: tudo confere")) << r.out;
    r = tolvoAsUser({"--memoria", copy, "fita", "--coo", "1-1"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(has(r.out, "12,34")) << r.out;
    EXPECT_EQ(dir.read("copia/mem.sqlite"), before);
    EXPECT_FALSE(fs::exists("copia/mem.sqlite-wal"));

    r = tolvoAsUser({"--memoria", dir.path() + "/diario/mem.sqlite", "estado"});
    EXPECT_EQ(r.exit, 1) << r.out;
    EXPECT_TRUE(has(r.err, "the memory's journal (-wal) holds commits that cannot be read here")) << r.err;
    EXPECT_FALSE(has(r.err, "attempt to write a readonly database")) << r.err;

    for (const char *d : {"copia", "diario"})
        chmod(d, 0755);
}

// A FIFO, a socket, a folder and a device at the memory's name: tolvo never waits on them nor
// takes them for a memory.
struct NotAFile {
    std::string name, message;
};

std::vector<NotAFile> notFiles() {
    EXPECT_EQ(mkfifo("fifo.sqlite", 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    std::snprintf(at.sun_path, sizeof at.sun_path, "%s", "socket.sqlite");
    EXPECT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&at), sizeof at), 0);
    close(sock);
    fs::create_directory("pasta.sqlite");
    const std::string device = "não é um arquivo comum (um dispositivo, um FIFO ou um socket)";
    return {{"fifo.sqlite", device}, {"socket.sqlite", device}, {"pasta.sqlite", "é uma pasta"}};
}

TEST_F(CliTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    auto names = notFiles();
    names.push_back({"/dev/null", "não é um arquivo comum"});
    const std::vector<std::vector<std::string>> commands = {{"estado"},
                                                            {"estado", "--json"},
                                                            {"chave"},
                                                            {"chave", "FimPapel", "liga"},
                                                            {"papel"},
                                                            {"verificar"},
                                                            {"verificar", "--json"},
                                                            {"fita", "--coo", "1-1"}};
    for (const NotAFile &n : names) {
        for (auto args : commands) {
            args.insert(args.begin(), {"--memoria", n.name});
            const auto start = std::chrono::steady_clock::now();
            const Result r = tolvo(args, 20);
            EXPECT_EQ(r.exit, 1) << n.name << " " << args[2] << "\n" << r.out << r.err;
            EXPECT_TRUE(has(r.err + r.out, n.message)) << n.name << " " << args[2] << "\n" << r.out << r.err;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << n.name;
        }
    }
    struct stat st {};
    ASSERT_EQ(stat("fifo.sqlite", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CliTest, NovaPutsAwayOnlyARegularFile) {
    for (const NotAFile &n : notFiles()) {
        struct stat before {};
        ASSERT_EQ(stat(n.name.c_str(), &before), 0);
        const Result r = tolvo({"--memoria", n.name, "nova", "--sim"}, 20);
        EXPECT_EQ(r.exit, 1) << n.name << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.err, n.message)) << n.name << "\n" << r.err;
        EXPECT_TRUE(has(r.err, "nada foi mudado")) << r.err;
        struct stat after {};
        ASSERT_EQ(stat(n.name.c_str(), &after), 0) << n.name << " was moved";
        EXPECT_EQ(after.st_ino, before.st_ino) << n.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << n.name;
        // Asked without --sim, it says the same and does nothing.
        EXPECT_EQ(tolvo({"--memoria", n.name, "nova"}, 20).exit, 1);
    }
    for (const auto &e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().find("-20"), std::string::npos)
            << "something was put away: " << e.path();
}

} // namespace
} // namespace clitest
