// Widget tests need one QApplication for the whole process, on a display-less platform.
// It is made when the tests start, not at listing time.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The offscreen platform cannot stack windows and says so on every raise; nothing else is hidden.
QtMessageHandler previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(QuietHandler);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test_ui";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kQtApp = testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
