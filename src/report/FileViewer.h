#pragma once

#include <QString>

namespace orma {

// Shows a written file in the program the system opens it with; tests put their own in place.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    // False when the system has no program for it or could not start one.
    virtual bool open(const QString& path) = 0;
};

// The system's viewer, through the desktop's own way of opening a file.
class SystemFileViewer final : public FileViewer {
public:
    bool open(const QString& path) override;
};

} // namespace orma
