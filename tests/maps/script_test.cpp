/*
 * Script helpers are made from a small package on disk and, where an interpreter is named, run as
 * a separate program. ScriptPackage writes the section and the script, the factory turns them into
 * a helper or null, and the tests then run it and wait. The echo interpreter writes its arguments
 * over the script file, which is how a test sees what arrived.
 */
#include "core/io/path.h"
#include "maps/script_package.h"
#include "platform/library.h"
#include "support/expect.h"

namespace zav {
namespace {

class Scripts : public testing::Test, public test::ScriptPackage {
 protected:
  Ref<IScriptControlHelper> Interpreter(const std::string& names, const char* program = "echo_interpreter.exe") const {
    // The interpreter is looked for beside the running test program, so it must be built into the
    // same folder.
    const std::string path = ExtractFilePath(platform::HostFileName()) + program;
    return MakeHelper(*factory_, "Filename=script\nLanguage=any\nInterpreter=" + path + "\nInputParamNames=" + names);
  }

  const Ref<IScriptControlFactory> factory_ = MakeRef<TScriptControlFactory>();
};

TEST_F(Scripts, AnIncompleteSectionGivesNoHelper) {
  // In turn: switched off, no file name, no language, no function, and a file that is not in the
  // package.
  for (const char* lines : {
           "Filename=script\nLanguage=VBScript\nFunction=f\nEnabled=0",
           "Language=VBScript\nFunction=f",
           "Filename=script\nFunction=f",
           "Filename=script\nLanguage=VBScript",
           "Filename=missing\nLanguage=VBScript\nFunction=f",
       }) {
    EXPECT_FALSE(MakeHelper(*factory_, lines, "code")) << lines;
  }
  EXPECT_FALSE(MakeHelper(*MakeRef<TActiveScriptFactory>(), "Filename=script\nLanguage=Nothing\nFunction=f", "code"));
  EXPECT_FALSE(factory_->GetAvailable());
}

TEST_F(Scripts, EachParameterReachesTheInterpreterAsOneArgument) {
  const auto helper = Interpreter("x, scale, empty, hostile, path");
  EXPECT_TRUE(helper->GetIsExternal());
  // Names are matched without regard to case and counted from 0, so the fourth has index 3.
  EXPECT_EQ(helper->GetParamIndex("HOSTILE"), 3);
  EXPECT_FALSE(helper->WaitForProgram());
  // An external helper takes its parameters as a vector of values; the object from CreateParams is
  // refused.
  EXPECT_THROW(helper->Run(helper->CreateParams()), EAssertionFailed);

  // The empty value must still arrive as an argument, or those after it would move up. The final
  // backslash would escape the closing quote under the usual Windows rules if it were not doubled.
  const std::vector<ScriptValue> parameters = {{5}, {2.5}, {""}, {R"(a b" --evil \"c\\" & d)"}, {R"(C:\my files\)"}};
  EXPECT_EQ(helper->RunAndDecode(parameters), ScriptAnswer{});
  // The wait must come before the file is read, since the program could still be writing it.
  EXPECT_TRUE(helper->WaitForProgram());
  EXPECT_EQ(folder_.Read("my map\\script"),
            "5\n2.50000000\n\n"
            R"(a b" --evil \"c\\" & d)"
            "\nC:\\my files\\\n");
}

TEST_F(Scripts, FinishEndsARunningInterpreterAndAMissingOneRaises) {
  const auto helper = Interpreter("word");
  // This word keeps the interpreter running until Finish ends it; afterwards there is no program
  // left to wait for.
  helper->Run(std::vector<ScriptValue>{{"hang"}});
  EXPECT_TRUE(helper->Finish());
  EXPECT_FALSE(helper->WaitForProgram());
  EXPECT_THROW(Interpreter("", "missing.exe")->Run({}), platform::SystemError);
}

}  // namespace
}  // namespace zav
