#pragma once
// A fresh temporary folder that becomes the working directory for the test's lifetime.
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    // The whole content of a file in the folder ("" when missing).
    std::string read(const std::string &name) const;
    void write(const std::string &name, const std::string &content) const;

private:
    std::string path_, previous_;
};

} // namespace testsupport
