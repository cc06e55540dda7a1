/*
 * Carries a command's bytes to standard output or to a file that stays unnamed until Finish
 * commits it. The first write error is kept in failed_, so a caller may ignore what Write returns
 * and still learn of it from Finish. With a path, Begin must come before Write, since without a
 * file_ the bytes go to standard output.
 */
#include "cli/CommandOutput.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/HostNameStatus.h"

CommandOutput::CommandOutput(CommandRun& run, std::string path, bool force) : run_(run), path_(std::move(path)), force_(force) {}

bool SameFile(const std::string& a, const std::string& b) { return SameHostFile(a, b); }

bool CommandOutput::Begin(const std::string& input) {
    if (path_.empty()) return true;
    // Tested ahead of force_, so --force cannot replace the input either.
    if (!input.empty() && SameFile(input, path_)) {
        run_.Err << path_ << ": is the file the command reads, never written over\n";
        return false;
    }
    if (!force_ && HostNameExists(path_)) {
        run_.Err << path_ << ": exists (--force replaces it)\n";
        return false;
    }
    file_ = std::make_unique<OutputFile>(path_);
    if (const int e = file_->Create(); e != 0) {
        run_.Err << path_ << ": cannot be made: " << std::strerror(e) << "\n";
        file_.reset();
        return false;
    }
    return true;
}

int CommandOutput::Write(std::string_view bytes) {
    if (failed_ != 0) return failed_;
    if (file_) {
        failed_ = file_->Write(bytes);
    } else {
        run_.Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!run_.Out) failed_ = EIO;
    }
    return failed_;
}

bool CommandOutput::Finish(bool durable) {
    if (!file_) {
        if (failed_ == 0 && !run_.Out.flush()) failed_ = EIO;
        if (failed_ != 0) run_.Err << "standard output: cannot be written\n";
        return failed_ == 0;
    }
    if (failed_ != 0) {
        run_.Err << path_ << ": cannot be written: " << std::strerror(failed_) << "\n";
        file_.reset();
        return false;
    }
    // The name may have been taken since Begin looked, so force_ is applied again here and EEXIST
    // gets the same message.
    const int e = file_->Commit(force_, durable);
    file_.reset();
    if (e == EEXIST) run_.Err << path_ << ": exists (--force replaces it)\n";
    else if (e != 0) run_.Err << path_ << ": cannot be written: " << std::strerror(e) << "\n";
    return e == 0;
}
