/*
 * Runs small VBScript and JScript sources through script helpers made by two control factories,
 * and checks the decoded answers, the errors and the clean-up. The typed tests hold what both
 * factories must do alike; the tests on the two aliases hold what is checked for one of them, such
 * as the order of parameters. Scripts count their calls in a global, so a returned number tells
 * how often the helper really ran them.
 */
#include "maps/script_package.h"
#include "maps/scripts/script_control_helper.h"
#include "support/expect.h"

namespace zav {
namespace {

using Values = std::vector<ScriptValue>;

// CLng makes the counter a Long, where a bare 0 would be an Integer in VBScript. Late leaves its
// result Empty on the first call.
constexpr char kScript[] = R"(
Dim calls
calls = CLng(0)
Function Joined(a, b) : Joined = a & "|" & b : End Function
Function Four() : Four = Array(7, 3, "a", "b") : End Function
Function Five() : Five = Array(7, 3, "a", 12, "c") : End Function
Function Real() : Real = 2.5 : End Function
Function Late()
  calls = calls + 1
  If calls > 1 Then Late = calls
End Function
Function FailsOnce()
  calls = calls + 1
  If calls = 1 Then Err.Raise 1234, "map", "no such tile"
  FailsOnce = calls
End Function
Function Leave(unused) : calls = CLng(40) : End Function
)";

template <class Factory>
class Engine : public testing::Test, public test::ScriptPackage {
 protected:
  // `lines` follows the fixed keys, so a test adds only the keys that it is about.
  Ref<IScriptControlHelper> Helper(const std::string& lines, const std::string& code = kScript) const {
    return MakeHelper(*factory_, "Filename=script\nLanguage=VBScript\nNeedSync=0\n" + lines, code);
  }

  const Ref<IScriptControlFactory> factory_ = MakeRef<Factory>();
};

using Factories = testing::Types<TScriptControlFactory, TActiveScriptFactory>;
TYPED_TEST_SUITE(Engine, Factories);

TYPED_TEST(Engine, AnswersAreDecodedByTheirType) {
  // Of four items the second, 3, is dropped and the number stays 0; five items keep it, and their
  // 12 becomes the text "12".
  EXPECT_EQ(this->Helper("Function=Four")->RunAndDecode({}), (ScriptAnswer{7, 0, {"a", "b", ""}}));
  EXPECT_EQ(this->Helper("Function=Five")->RunAndDecode({}), (ScriptAnswer{7, 3, {"a", "12", "c"}}));
  // The first call answers nothing, so 2 shows that the helper called the function once more by
  // itself.
  EXPECT_EQ(this->Helper("Function=Late")->RunAndDecode({}).code, 2);
  EXPECT_RAISES(this->Helper("Function=Real")->RunAndDecode({}), EAssertionFailed, "double");
  EXPECT_TRUE(this->factory_->GetAvailable());
}

TYPED_TEST(Engine, AFailingScriptIsReportedAndNotRunAgain) {
  const auto helper = this->Helper("Function=FailsOnce");
  // A silent second attempt would return 2 here and hide the error.
  EXPECT_RAISES(helper->RunAndDecode({}), std::runtime_error, "no such tile");
  EXPECT_EQ(helper->RunAndDecode({}).code, 2);

  const auto broken = this->Helper("Function=f", "Function f(");
  EXPECT_FALSE(broken->Prepare());
  EXPECT_RAISES(broken->Run({}), std::runtime_error, "could not be prepared");
  EXPECT_FALSE(broken->Finish());
}

using ScriptControl = Engine<TScriptControlFactory>;
using ActiveScript = Engine<TActiveScriptFactory>;

TEST_F(ScriptControl, PassesParametersInOrderAndDescribesErrors) {
  const auto helper = Helper("Function=Joined\nInputParamNames=a,b\nTimeout=-1\nAllowUI=1");
  EXPECT_EQ(helper->RunAndDecode(Values{{1}, {"ё \"x\""}}).wide_text, "1|ё \"x\"");
  EXPECT_RAISES(Helper("Function=FailsOnce")->Run({}), EScriptControlError,
                "Description=no such tile\r\nSource=map\r\n");
}

TEST_F(ScriptControl, FinishRunsTheExitCodeOrReleasesTheControl) {
  for (const char* exit : {"ExitFunction=Leave", "ExitStatement=calls = CLng(40)"}) {
    const auto helper = Helper(std::string("Function=Late\n") + exit);
    EXPECT_TRUE(helper->Finish());
    // The exit code set the counter to 40, and this call adds one.
    EXPECT_EQ(helper->RunAndDecode({}).code, 41);
  }
  const auto helper = Helper("Function=Late");
  EXPECT_TRUE(helper->Finish());
  EXPECT_FALSE(helper->Prepare());
  EXPECT_THROW(helper->Run({}), EScriptControlError);
}

TEST_F(ActiveScript, PassesParametersInReverseInAnyLanguage) {
  const auto helper = MakeHelper(*factory_, "Filename=script\nLanguage=JScript\nFunction=f\nInputParamNames=a,b",
                                 "function f(a, b) { return a + '|' + b; }");
  // The first value, 1, arrives as `b`.
  EXPECT_EQ(helper->RunAndDecode(Values{{1}, {"ё"}}).wide_text, "ё|1");
  EXPECT_THROW(helper->Run(helper->CreateParams()), EAssertionFailed);
}

}  // namespace
}  // namespace zav
