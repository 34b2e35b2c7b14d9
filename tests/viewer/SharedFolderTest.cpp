// Several stations save into one protocols folder (a network share) while a viewer lists it.

#include "shared/QXSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/FormViewerMain.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace qx;

TEST(SharedProtocolsFolder, TwoStationsWriteWhileTheListIsRebuilt) {
    const std::string folder = qxtest::MakeTempDir("shared");
    Settings().SetValue("ProtocolsPath", folder);
    constexpr int PerStation = 40;
    // A station saves one protocol per rebuild of the list, so the two overlap however the
    // machine schedules them.
    int go[2][2];
    pid_t stations[2];
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(pipe(go[s]), 0);
        stations[s] = fork();
        ASSERT_GE(stations[s], 0);
        if (stations[s] != 0) {
            close(go[s][0]);
            continue;
        }
        // A station: plain file writes only, then out without running the parent's exit code.
        close(go[s][1]);
        int failures = 0;
        for (int i = 0; i < PerStation; ++i) {
            char token = 0;
            if (read(go[s][0], &token, 1) != 1) _exit(2);
            TQuorixProtocol p = qxtest::MakeProtocol({"", "station" + std::to_string(s), "Cat", "Sc", 45000.0 + i});
            for (int e = 0; e < 400; ++e) p.AddEvent("Click_0,5_Correct_0_0", 2.0f + static_cast<float>(e));
            failures += p.SaveToFile(folder + "s" + std::to_string(s) + "-" + std::to_string(i) + ".qxp").Ok ? 0 : 1;
            usleep(3000);
        }
        _exit(failures == 0 ? 0 : 1);
    }

    const int events = qxtest::MakeProtocol({}).GetEventsCount() + 400;
    TFormViewerMain form;
    int rebuilds = 0, running = 2;
    int status[2] = {0, 0};
    bool ended[2] = {false, false};
    // A station that has ended closed its end of the pipe: writing there must not kill the test.
    const auto oldPipeHandler = signal(SIGPIPE, SIG_IGN);
    while (running > 0) {
        for (int s = 0; s < 2; ++s)
            if (!ended[s]) (void)!write(go[s][1], "g", 1);
        form.FillProtocolList();
        ++rebuilds;
        // Every listed protocol is whole: it loads and says what its row says.
        for (const TProtocolListRow& row : form.ListedRows()) {
            TQuorixProtocol p;
            ASSERT_TRUE(p.LoadFromFile(row.Path)) << row.Path;
            ASSERT_EQ(p.UserName, row.User);
            ASSERT_EQ(p.GetEventsCount(), events);
        }
        for (int s = 0; s < 2; ++s)
            if (!ended[s] && waitpid(stations[s], &status[s], WNOHANG) == stations[s]) {
                ended[s] = true;
                --running;
            }
    }
    signal(SIGPIPE, oldPipeHandler);
    for (int s = 0; s < 2; ++s) {
        close(go[s][1]);
        EXPECT_TRUE(WIFEXITED(status[s]) && WEXITSTATUS(status[s]) == 0);
    }
    EXPECT_GE(rebuilds, PerStation); // the list was rebuilt while the stations wrote

    form.FillProtocolList();
    std::map<std::string, int> perUser;
    for (const TProtocolListRow& row : form.ListedRows()) ++perUser[row.User];
    EXPECT_EQ(perUser, (std::map<std::string, int>{{"station0", PerStation}, {"station1", PerStation}}));
}
