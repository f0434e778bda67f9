// A help viewer that records the paths it was asked to show instead of
// opening the help window.
#pragma once

#include "classlib/services.h"

#include <QString>
#include <QStringList>

namespace classlib {

class RecordingHelpViewer : public HelpViewer {
public:
    void showContents(const QString& path) override { shown.append(path); }
    QStringList shown;
};

} // namespace classlib
