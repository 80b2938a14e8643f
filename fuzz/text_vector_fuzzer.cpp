// The readers of PLT, MP, CSV, selection and highlighting files, and the hint text. None may raise, whatever the bytes.
#include "../tests/vector/vector_services.h"
#include "formats/selection/selection_parser.h"
#include "formats/text/csv_parser.h"
#include "formats/text/mp_parser.h"
#include "formats/text/plt_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  const test::VectorServices services;
  const std::string_view bytes = AsText({data, size});
  const Ref<IVectorDataLoader> loaders[] = {
      MakeRef<TPLTSimpleParser>(services.factory, services.counters), MakeRef<TMpSimpleParser>(services.factory),
      MakeRef<TCsvParser>(services.factory), MakeRef<TSlsParser>(services.factory),
      MakeRef<THlgParser>(services.factory)};
  for (const Ref<IVectorDataLoader>& loader : loaders) services.Load(*loader, bytes);
  MakeRef<THtmlToHintTextConverterStuped>()->Convert("", bytes);
  return 0;
}
