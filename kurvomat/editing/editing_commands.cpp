// The editing commands in the main loop's command table.
#include "kurvomat/editing/editing_commands.h"

#include <algorithm>
#include <utility>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_commands.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/integrate_spectrum.h"
#include "kurvomat/editing/move_spectrum.h"
#include "kurvomat/editing/pickers.h"
#include "kurvomat/shell/command_table.h"
#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr std::int16_t CommandRefused = -1;

void Create(NewAnnotation (*make)()) { AddNewAnnotation(TheAnnotationList(), make()); }

void OnSpectrum(const std::function<std::int16_t(std::int16_t, Spectrum&)>& command) {
  RunSpectrumCommand(TheSpectrumTable(), command);
}

}  // namespace

void AddNewAnnotation(ObjList& list, NewAnnotation created) {
  if (!created.annotation) return;
  const bool completed = created.completed;
  list.Append(std::move(created.annotation));
  if (!completed) list.ExtractCurrent();
}

void RunSpectrumCommand(SpectrumTable& spectra,
                        const std::function<std::int16_t(std::int16_t, Spectrum&)>& command) {
  const std::int16_t n = PickSpectrum(spectra);
  if (n == 0) return;
  const int maxColour = std::max(platform::GetMaxColor(), 1);
  const auto colour = static_cast<std::int16_t>(n % maxColour + 1);
  if (command(colour, spectra.Slot(n)) == CommandRefused) ShowHelpLine("", HelpIntegralRefused);
}

void EnterEditingCommands(CommandTable& table) {
  table.Enter(62, [] { EditAnnotationText(TheAnnotationList()); }, RedrawAfter::Unchanged);
  table.Enter(63, [] { DeleteAnnotation(TheAnnotationList()); }, RedrawAfter::Unchanged);
  table.Enter(64, [] { RotateAnnotation(TheAnnotationList()); }, RedrawAfter::Unchanged);
  table.Enter(65, [] { Create(NewXValueMark); }, RedrawAfter::Unchanged);
  table.Enter(66, [] { Create(NewYValueMark); }, RedrawAfter::Unchanged);
  table.Enter(67, [] { Create(NewTextLabel); }, RedrawAfter::Unchanged);
  table.Enter(68, [] { MoveAnnotation(TheAnnotationList()); }, RedrawAfter::Unchanged);
  table.Enter(83, ClearScreen, RedrawAfter::On);  // Del
  table.Enter(94, [] { ResetAxisTitles(TheAnnotationList()); }, RedrawAfter::On);
  table.Enter(95, [] { Create(NewArrow); }, RedrawAfter::Unchanged);
  table.Enter(96, [] {
    OnSpectrum([](std::int16_t colour, Spectrum& s) { return IntegrateSpectrum(colour, s); });
  }, RedrawAfter::Unchanged);
  table.Enter(98, [] {
    OnSpectrum([](std::int16_t colour, Spectrum& s) -> std::int16_t {
      MoveSpectrum(colour, s);
      return 0;
    });
  }, RedrawAfter::Unchanged);
}

}  // namespace kurvomat
