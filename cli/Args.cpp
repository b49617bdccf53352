/*
 * Splits a command's arguments in one pass. Known flags are collected, and a valued option takes
 * the argument after it. Anything else that starts with '-' is refused. Everything left keeps its
 * order in rest.
 */
#include "cli/Args.h"

namespace cli {

Args parseArgs(const std::string &command, const std::vector<std::string> &args,
               const std::set<std::string> &flags, const std::set<std::string> &valued) {
    Args a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &s = args[i];
        if (flags.count(s)) {
            a.flags.insert(s);
        } else if (valued.count(s)) {
            // An empty next argument counts as missing. An option given twice is refused rather
            // than overwritten, so the first value can never be silently replaced.
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw Failure{kUsage, command + ": " + s + " sem valor"};
            if (a.values.count(s))
                throw Failure{kUsage, command + ": " + s + " repetida"};
            a.values[s] = args[++i];
        } else if (s.size() > 1 && s[0] == '-') {
            throw Failure{kUsage, command + ": opção desconhecida: " + s};
        } else {
            a.rest.push_back(s);
        }
    }
    return a;
}

} // namespace cli
