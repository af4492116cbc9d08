#pragma once

#include "common/SaveFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace th::test {

struct ProgramRun {
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with the arguments (each quoted) and collects its output; standard error goes
// through a file in `scratch`.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& scratch) {
    std::string cmd = "'" + program + "'";
    for (const auto& a : args)
        cmd += " '" + a + "'";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    cmd += " 2>'" + errFile.string() + "'";
    ProgramRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = ReadFileBytes(errFile);
    return r;
}

} // namespace th::test
