#pragma once
// What would break or defeat a training, found before it runs: stages that cannot be built,
// more balls than a stage may hold, numbers that do not read, values that end a training at
// once or never let a response count, sizes, times and limits below zero, a countdown the
// background hides, ball texts that leave the ball's visible circle or read poorly on it,
// fonts the system cannot give. qxtool build prints these; the scenario editor shows them
// beside their fields.

#include "authoring/BallTextLook.h"
#include "authoring/ScenarioSource.h"

#include "shared/QuorixScenario.h"

#include <vector>

namespace qx::authoring {

// Each warning names its field by its path in the scenario's source form:
// "$.parameters.iBallsCount", "$.phrases.settings.iShowTime", "$.main_balls.tables",
// "$.ball_tables[1].balls[0].text", "$.text_tables[2].texts[3]", "$.color_tables[0]". Ball
// texts are drawn as the training draws them (bold Tahoma in the ball's picture) and judged
// at the balls' size on 1366 × 768 and 1920 × 1080 screens, measured by ballTexts (skipped
// when it is null or no font opens).
std::vector<TWarning> CheckScenario(const qx::TQuorixScenario& scenario, TBallTextLooks* ballTexts);

} // namespace qx::authoring
