#pragma once

// Programs run as processes of their own, for figures of a whole program: its wall time, the
// CPU time it used (user and system), and for one that keeps running, its CPU time so far.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orma::bench {

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int status = -1;
};

// A program started with its output thrown away; `extraEnvironment` ("NAME=value") is added
// to this process's environment.
class ChildProcess {
public:
    explicit ChildProcess(const QStringList& arguments, const QStringList& extraEnvironment = {}) {
        for (const QString& a : arguments)
            argBytes_.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : argBytes_)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        for (const QString& e : extraEnvironment)
            envBytes_.push_back(e.toLocal8Bit());
        std::vector<char*> envp;
        for (QByteArray& b : envBytes_)
            envp.push_back(b.data());
        for (char** e = environ; *e; ++e)
            envp.push_back(*e);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        started_ = std::chrono::steady_clock::now();
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // CPU time used so far by the running process's threads, in nanoseconds from each
    // thread's /proc/PID/task/TID/schedstat (the clock-tick fields of /proc/PID/stat are too
    // coarse for a program that needs a few milliseconds a second); -1 when it has ended.
    double cpuSecondsSoFar() {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(pid_));
        DIR* tasks = ::opendir(path);
        if (!tasks)
            return -1;
        unsigned long long total = 0;
        while (const dirent* task = ::readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            char file[64 + sizeof task->d_name + 16];
            std::snprintf(file, sizeof file, "%s/%s/schedstat", path, task->d_name);
            if (std::FILE* f = std::fopen(file, "r")) {
                unsigned long long onCpu = 0;
                if (std::fscanf(f, "%llu", &onCpu) == 1)
                    total += onCpu;
                std::fclose(f);
            }
        }
        ::closedir(tasks);
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            return -1;
        }
        return double(total) / 1e9;
    }

    // Waits for the end; the CPU time counts every thread of the process.
    Run wait() {
        Run run;
        if (pid_ <= 0)
            return run;
        rusage usage{};
        if (::wait4(pid_, &run.status, 0, &usage) == pid_)
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        pid_ = 0;
        return run;
    }

private:
    std::vector<QByteArray> argBytes_;
    std::vector<QByteArray> envBytes_;
    pid_t pid_ = 0;
    std::chrono::steady_clock::time_point started_;
};

// Runs a program to its end.
inline Run runProcess(const QStringList& arguments, const QStringList& extraEnvironment = {}) {
    ChildProcess child(arguments, extraEnvironment);
    return child.wait();
}

} // namespace orma::bench
