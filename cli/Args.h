#pragma once
// A command's own options: flags, options with a value, and what is left in order.
#include "cli/Cli.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cli {

struct Args {
    std::set<std::string> flags;
    std::map<std::string, std::string> values;
    std::vector<std::string> rest;
    bool has(const std::string &flag) const { return flags.count(flag) != 0; }
};

// Throws a usage Failure naming the command on an unknown option or a missing value.
Args parseArgs(const std::string &command, const std::vector<std::string> &args,
               const std::set<std::string> &flags, const std::set<std::string> &valued);

} // namespace cli
