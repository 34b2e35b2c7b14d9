/*
 * Builds protocols for the viewer tests from a recipe. MakeProtocol fills the header fields and
 * adds one stage with a correct and an incorrect click and a TrainingTime result. SaveProtocol
 * makes the folder, writes the protocol to folder + name and returns that path, so folder must end
 * in a separator.
 */
#pragma once
// Protocol files for the viewer tests.

#include "shared/FileUtil.h"
#include "shared/QuorixProtocol.h"

#include <string>

namespace qxtest {

struct TProtocolRecipe {
    std::string Group;
    std::string User;
    std::string Category = "Cat";
    std::string Scenario = "Sc";
    double Finish = 45000.5;
    double Start = 45000.25;
};

inline qx::TQuorixProtocol MakeProtocol(const TProtocolRecipe& s) {
    qx::TQuorixProtocol p;
    p.GroupName = s.Group;
    p.UserName = s.User;
    p.ScenarioCategory = s.Category;
    p.ScenarioName = s.Scenario;
    p.StartTime = s.Start;
    p.FinishTime = s.Finish;
    p.BeginStage(0.5f);
    p.AddEvent("Click_0,4_Correct_0_0", 0.9f);
    p.AddEvent("Click_0,6_Incorrect_-1_0", 1.2f);
    p.EndStage(1.25f, 1.75f);
    p.Results.SetFloat("TrainingTime", 2.0);
    return p;
}

inline std::string SaveProtocol(const std::string& folder, const std::string& name, const TProtocolRecipe& s) {
    qx::TQuorixProtocol p = MakeProtocol(s);
    qx::ForceDirectories(folder);
    p.SaveToFile(folder + name);
    return folder + name;
}

} // namespace qxtest
