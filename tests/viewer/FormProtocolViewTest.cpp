// The time-line window over protocols recorded with the core, painted offscreen.

#include "viewer/FormProtocolView.h"

#include "shared/QuorixProtocol.h"
#include "tests/support/TestSupport.h"
#include "viewer/TimeLineGeometry.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace qx;

namespace {

// Three stages, the third broken off by the end of the training at 30 s.
TQuorixProtocol ThreeStageProtocol(bool wrongClick = true) {
    TQuorixProtocol p;
    p.UserName = "user";
    p.ScenarioCategory = "Cat";
    p.ScenarioName = "Sc";
    p.Parameters.SetBool("bAllowEarlyClick", true);
    TStageBallInfo ball;
    ball.Number = 0;
    ball.Main = true;
    ball.CorrectBodyColor = 0x0000FF; // red in system colours
    ball.CorrectTextColor = 0xFFFFFF;
    ball.Text = u"7";
    p.AddStageBall(ball);
    p.BeginStage(1);
    p.AddEvent("ShowHint_Early", 2);
    p.AddEvent("Click_2,5_Correct_0_0", 4);
    if (wrongClick) p.AddEvent("Click_0,5_Incorrect_-1_0", 6);
    p.EndStage(8, 9);
    p.BeginStage(10);
    p.AddEvent("Click_1_Correct_0_0", 14);
    p.EndStage(8, 18);
    p.BeginStage(20);
    p.Results.SetFloat("TrainingTime", 30);
    return p;
}

// An ordinary four-minute training: 57 stages of about 4.2 s, four clicks each near 0.75 s.
TQuorixProtocol FourMinuteProtocol() {
    TQuorixProtocol p;
    float t = 0;
    for (int stage = 0; stage < 57; ++stage) {
        p.BeginStage(t);
        const float begin = t;
        for (int c = 0; c < 4; ++c) {
            t += 1.0f;
            const int ms = 700 + (stage * 7 + c * 13) % 100;
            p.AddEvent("Click_0," + std::to_string(ms) + (c == 3 && stage % 5 == 0 ? "_Incorrect_-1_0" : "_Correct_0_0"), t);
        }
        t += 0.2f;
        p.EndStage(t - begin, t);
    }
    p.Results.SetFloat("TrainingTime", t);
    return p;
}

std::string SaveTo(TQuorixProtocol p, const std::string& name) {
    const std::string path = qxtest::MakeTempDir("timeline") + name;
    EXPECT_TRUE(p.SaveToFile(path).Ok);
    return path;
}

QRgb Rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

class FormProtocolViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TFormProtocolView;
        form->resize(809, 564);
    }
    void TearDown() override { delete form; }
    TTimeLineGeometry Geometry() const {
        return TTimeLineGeometry(form->ImageMap->width(), form->ImageMap->height(), form->SpinEditScale->value(),
                                 form->ScrollBarEvents->value(), 30);
    }
    // The form repaints from short single-shot timers; a loaded machine may run them late.
    void Settle() const {
        QTest::qWait(20);
        for (int i = 0; i < 500 && (form->TimerUpdate->isActive() || form->TimerScale->isActive()); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    TFormProtocolView* form = nullptr;
};

TEST_F(FormProtocolViewTest, TrainingTimesThatDoNotOpen) {
    for (const char* value : {"0", "-5", "abc", "inf", "nan", ""}) {
        TQuorixProtocol p = ThreeStageProtocol();
        p.Results.SetValue("TrainingTime", value);
        EXPECT_FALSE(form->LoadProtocol(SaveTo(p, "t.qxp"))) << value;
    }
    EXPECT_FALSE(form->LoadProtocol(qxtest::MakeTempDir("none") + "missing.qxp"));
    EXPECT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "ok.qxp")));
}

TEST_F(FormProtocolViewTest, PaintsStagesBarsAndCursor) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "p.qxp")));
    // Three boxes; the last ends at the training time and is highlighted.
    EXPECT_EQ(form->StageBounds(), (std::vector<int64_t>{1000, 9000, 10000, 18000, 20000, 30000}));
    EXPECT_TRUE(form->HighlightLastStage());

    form->show();
    QApplication::processEvents();
    const TTimeLineGeometry g = Geometry();
    // Point at the first correct click (4 s), so the cursor and the ball preview show.
    const QPoint pointer(static_cast<int>(g.X(4)) + 5, static_cast<int>(g.Y0()) + 20);
    QTest::mouseMove(form->ImageMap, pointer);
    Settle();
    const QImage& img = form->Picture();
    ASSERT_EQ(img.size(), form->ImageMap->size());
    if (const char* dir = std::getenv("QUORIX_BUILD_DIR")) {
        QDir().mkpath(QString::fromUtf8(dir) + QStringLiteral("/test-artifacts"));
        img.save(QString::fromUtf8(dir) + QStringLiteral("/test-artifacts/timeline.png"));
    }
    const int y = static_cast<int>(g.Y0()) - 3;
    // Inside the second stage box (plain) and the third (highlighted), clear of bars.
    EXPECT_EQ(img.pixel(static_cast<int>(g.X(16)), y), Rgb(0, 0, 20));
    EXPECT_EQ(img.pixel(static_cast<int>(g.X(25)), y), Rgb(0, 20, 40));
    // The correct bar at 4 s: 2.5 s is the largest correct time, so it is half the height.
    EXPECT_EQ(img.pixel(static_cast<int>(g.X(4)) + 2, static_cast<int>(g.Y0() - g.HalfHeight() / 2)), Rgb(0, 128, 0));
    // The cursor line runs through the stage box above the bar.
    const int cursorX = static_cast<int>(std::nearbyint(g.X(form->CursorTime())));
    EXPECT_NEAR(form->CursorTime(), g.TimeAt(pointer.x()), 1e-4);
    EXPECT_EQ(img.pixel(cursorX, static_cast<int>(g.Y0()) + 55), Rgb(255, 255, 255));
    // The early hint is olive, as early clicks are allowed.
    // (The band's title is written over the mark's left part.)
    EXPECT_EQ(img.pixel(static_cast<int>(g.X(2)) + 8, static_cast<int>(g.Y0()) + 11), Rgb(128, 128, 0));
    // The preview circle of the hovered ball in its body colour (red).
    const int a = static_cast<int>(std::nearbyint(g.X(4) + 10)) - 25;
    const int b = static_cast<int>(std::nearbyint(g.Y0() - g.HalfHeight())) - 50;
    EXPECT_EQ(img.pixel(a + 8, b + 20), Rgb(255, 0, 0));
}

TEST_F(FormProtocolViewTest, NoCursorUntilTheMouseIsOverThePicture) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "p.qxp")));
    form->show();
    QApplication::processEvents();
    const TTimeLineGeometry g = Geometry();
    // White pixels where only the cursor draws: its line below the bands and its time text.
    auto cursorPixels = [&] {
        const QImage& img = form->Picture();
        int count = 0;
        for (int y = static_cast<int>(g.Y0()) + 50; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) count += img.pixel(x, y) == Rgb(255, 255, 255);
        return count;
    };
    Settle(); // the first cursor update after showing
    EXPECT_FALSE(form->CursorShown());
    EXPECT_EQ(cursorPixels(), 0);
    QTest::mouseMove(form->ImageMap, QPoint(static_cast<int>(g.X(12)), static_cast<int>(g.Y0()) + 20));
    Settle();
    EXPECT_TRUE(form->CursorShown());
    EXPECT_GT(cursorPixels(), 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->ImageMap, &leave);
    Settle();
    EXPECT_EQ(cursorPixels(), 0);
}

TEST_F(FormProtocolViewTest, DragSelectionCountsItsClicks) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "p.qxp")));
    form->show();
    QApplication::processEvents();
    const TTimeLineGeometry g = Geometry();
    const int y = static_cast<int>(g.Y0()) + 20;
    QTest::mousePress(form->ImageMap, Qt::LeftButton, Qt::NoModifier, QPoint(static_cast<int>(g.X(3)), y));
    QTest::mouseMove(form->ImageMap, QPoint(static_cast<int>(g.X(15)), y));
    Settle();
    QTest::mouseRelease(form->ImageMap, Qt::LeftButton, Qt::NoModifier, QPoint(static_cast<int>(g.X(15)), y));
    // The clicks at 4 s (correct), 6 s (wrong) and 14 s (correct).
    EXPECT_EQ(form->SelectionClicks().Clicks, 3);
    EXPECT_EQ(form->SelectionClicks().Correct, 2);
}

TEST_F(FormProtocolViewTest, LabelsAndStageTitlesNeverOverlap) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(FourMinuteProtocol(), "long.qxp")));
    form->show();
    QApplication::processEvents();
    // Every text of the picture: stage texts, band titles, reference labels, legend, clicks.
    for (int scale : {100, 300, 1000, 10000, 2000}) {
        SCOPED_TRACE(scale);
        form->SpinEditScale->setValue(scale);
        Settle();
        const std::vector<TLabelRect>& labels = form->DrawnLabels();
        ASSERT_FALSE(labels.empty());
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                ASSERT_FALSE(RectsTouch(labels[i], labels[j])) << i << " and " << j;
        // Some stages keep their texts; at 100 % not all 57 fit side by side.
        if (scale != 10000) {
            EXPECT_GT(form->StageTitlesDrawn(), 0);
        }
        if (scale == 100) {
            EXPECT_LT(form->StageTitlesDrawn(), 57);
        }
    }
    // Zoomed in (2 000 %), every stage wholly in view has its title.
    const float total = static_cast<float>(form->Protocol().Results.GetFloat("TrainingTime", 1));
    const TTimeLineGeometry g(form->ImageMap->width(), form->ImageMap->height(), 2000, 0, total);
    int inView = 0;
    for (size_t i = 0; i + 1 < form->StageBounds().size(); i += 2) {
        const float begin = g.X(static_cast<float>(form->StageBounds()[i]) / 1000);
        const float end = g.X(static_cast<float>(form->StageBounds()[i + 1]) / 1000);
        inView += begin >= 0 && end <= g.W() ? 1 : 0;
    }
    EXPECT_GT(inView, 1);
    EXPECT_GE(form->StageTitlesDrawn(), inView);
}

TEST_F(FormProtocolViewTest, MissedClickShowsTheMissBox) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "p.qxp")));
    form->show();
    QApplication::processEvents();
    const TTimeLineGeometry g = Geometry();
    QTest::mouseMove(form->ImageMap, QPoint(static_cast<int>(g.X(6)) + 5, 10));
    Settle();
    const int a = static_cast<int>(std::nearbyint(g.X(6) + 10)) - 25;
    const int b = static_cast<int>(std::nearbyint(g.Y0() - g.HalfHeight() / 5)) - 50;
    EXPECT_EQ(form->Picture().pixel(a + 3, b + 3), Rgb(128, 0, 0));
    EXPECT_EQ(form->Picture().pixel(a, b + 20), Rgb(255, 0, 0));
}

TEST_F(FormProtocolViewTest, RedReferenceLinesOnlyWithWrongClicks) {
    // Maroon in rows across the picture (the legend's maroon boxes are no line).
    auto maroonPixels = [&](const TQuorixProtocol& p) {
        EXPECT_TRUE(form->LoadProtocol(SaveTo(p, "p.qxp")));
        form->PaintTimeLine();
        const QImage& img = form->Picture();
        int count = 0;
        for (int y = 0; y < img.height(); ++y) {
            int row = 0;
            for (int x = 0; x < img.width(); ++x) row += img.pixel(x, y) == Rgb(128, 0, 0);
            if (row > img.width() / 3) count += row;
        }
        return count;
    };
    form->show();
    QApplication::processEvents();
    // The wrong click's lines (average and largest, both 0.5 s, on one row) are maroon across the picture.
    EXPECT_GE(maroonPixels(ThreeStageProtocol()), form->ImageMap->width() / 2);
    EXPECT_EQ(maroonPixels(ThreeStageProtocol(false)), 0);
}

TEST_F(FormProtocolViewTest, WheelAndScaleDriveTheScrollBar) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(ThreeStageProtocol(), "p.qxp")));
    form->show();
    QApplication::processEvents();
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->SpinEditScale, &e);
    };
    wheel(-120);
    EXPECT_EQ(form->SpinEditScale->value(), 100);
    Settle();
    EXPECT_FALSE(form->ScrollBarEvents->isEnabled());
    for (int i = 0; i < 10; ++i) wheel(120);
    wheel(60); // half a step does nothing yet
    EXPECT_EQ(form->SpinEditScale->value(), 200);
    Settle();
    EXPECT_TRUE(form->ScrollBarEvents->isEnabled());
    form->SpinEditScale->setValue(20000);
    EXPECT_EQ(form->SpinEditScale->value(), 10000);
}

} // namespace

TEST_F(FormProtocolViewTest, EnterInTheZoomBoxZoomsAndKeepsTheWindowOpen) {
    ASSERT_TRUE(form->LoadProtocol(SaveTo(FourMinuteProtocol(), "long.qxp")));
    form->show();
    QApplication::processEvents();
    QLineEdit* box = form->SpinEditScale->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    form->SpinEditScale->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "500");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->SpinEditScale->value(), 500);
    // Applied at once, not 100 ms later.
    EXPECT_TRUE(form->ScrollBarEvents->isEnabled());
}
