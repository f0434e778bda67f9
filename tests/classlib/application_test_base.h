// The base of class library tests that need the application object: a
// fresh one, titled "Folix", for each test function.
#pragma once

#include "classlib/application.h"

#include <QObject>

#include <memory>

class ApplicationTestBase : public QObject {
    Q_OBJECT
protected:
    classlib::Application& app() { return *app_; }

private slots:
    void init() {
        app_ = std::make_unique<classlib::Application>();
        app_->setTitle("Folix");
    }
    void cleanup() { app_.reset(); }

private:
    std::unique_ptr<classlib::Application> app_;
};
