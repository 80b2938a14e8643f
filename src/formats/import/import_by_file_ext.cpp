/*
 * Maps a name's extension to an importer and hands the work on to it. The constructor fills the
 * map once and the const methods only read it. Most entries wrap a vector loader in
 * `TImportByVectorLoader`, while ".jpg" has an importer of its own. Text has no name to go by, so
 * it is searched for XML documents, and these go to the ".kml" importer.
 */
#include "formats/import/import_by_file_ext.h"

#include "archive/compression.h"
#include "core/io/path.h"
#include "formats/kml/kml_string_loaders.h"
#include "formats/selection/selection_parser.h"
#include "formats/text/csv_parser.h"
#include "formats/text/mp_parser.h"
#include "formats/text/plt_parser.h"
#include "formats/xml/xml_info_parser.h"

namespace zav {
namespace {

constexpr char kPackedGpx[] = ".gpx.gz";

// Unpacks within the loading, so that the unpacked bytes are gone before the target takes the items.
class TPackedGpxLoader final : public IVectorDataLoader {
 public:
  explicit TPackedGpxLoader(Ref<IVectorDataLoader> gpx) : gpx_(std::move(gpx)) {}

  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                const Ref<IImportVectorDataOptions>& options,
                                const Ref<IVectorDataFactory>& factory) const override {
    // Nil data is passed on as nil without unpacking. The size limit bounds what a small packed
    // file may expand to.
    return gpx_->Load(data ? GZipDecompressBinaryData(data, kMaxImportedSize) : nullptr, id_data, options, factory);
  }

 private:
  const Ref<IVectorDataLoader> gpx_;
};

}  // namespace

TImportByFileExt::TImportByFileExt(const Services& services) {
  const auto& [value_formats, data_factory, items, archives, counters] = services;
  const auto add = [&](const char* extension, const Ref<IVectorDataLoader>& loader) {
    by_extension_[extension] = MakeRef<TImportByVectorLoader>(services.data_factory, loader);
  };
  // One parser object serves ".gpx", ".gpx.gz" and ".kml", so its loading must not depend on which
  // of them called.
  const auto xml = MakeRef<TXmlInfoSimpleParser>(items, nullptr, counters);
  add(".gpx", xml);
  add(kPackedGpx, MakeRef<TPackedGpxLoader>(xml));
  add(".kml", xml);
  // Packed files unpack beyond the ceiling of tiles: nothing but this import holds them, and only while it runs.
  add(".kmz", MakeRef<TXmlInfoSimpleParser>(items, archives, counters, kMaxImportedSize));
  add(".plt", MakeRef<TPLTSimpleParser>(items, counters));
  add(".csv", MakeRef<TCsvParser>(items));
  add(".hlg", MakeRef<THlgParser>(items));
  add(".mp", MakeRef<TMpSimpleParser>(items));
  add(".sls", MakeRef<TSlsParser>(items));
  by_extension_[".jpg"] = MakeRef<TImportJpegWithExif>(data_factory, value_formats);

  const auto search = MakeRef<TKmlInfoSimpleParser>(items, counters);
  kml_by_search_ = MakeRef<TImportByVectorLoader>(data_factory, search);
  kmz_by_search_ = MakeRef<TImportByVectorLoader>(
      data_factory, MakeRef<TKmzInfoSimpleParser>(search, archives, counters, kMaxImportedSize));
}

Ref<IImportFile> TImportByFileExt::SelectImporter(const std::string& name) const {
  // The double extension is tested first, since the last one alone, ".gz", is not in the map.
  // `TextLess` makes the lookup ignore case, so "A.GPX" finds ".gpx".
  const auto place = by_extension_.find(EndsText(name, kPackedGpx) ? kPackedGpx : ExtractFileExt(name));
  return place == by_extension_.end() ? nullptr : place->second;
}

Ref<IInterface> TImportByFileExt::ProcessImportData(const ImportRequest& request, const std::string& name,
                                                    const Ref<IBinaryData>& data) const {
  const Ref<IImportFile> importer = SelectImporter(name);
  return importer ? importer->ProcessImportData(request, name, data) : nullptr;
}

Ref<IInterface> TImportByFileExt::ProcessImportFile(const ImportRequest& request, const std::string& file_name) const {
  // A packed file is opened as a mapping here and joins the path for named buffers. Other files
  // are left to the importer's own `ProcessImportFile`.
  if (EndsText(file_name, kPackedGpx)) {
    return ProcessImportData(request, ExtractFileName(file_name), MakeRef<TBinaryDataByFileMapping>(file_name));
  }
  const Ref<IImportFile> importer = SelectImporter(file_name);
  return importer ? importer->ProcessImportFile(request, file_name) : nullptr;
}

Ref<IInterface> TImportByFileExt::ProcessImportText(const ImportRequest& request, std::u16string_view text) const {
  constexpr size_t kNone = std::u16string_view::npos;
  constexpr std::u16string_view kKmlEnd = u"</kml>";
  for (size_t start; (start = text.find(u"<?xml")) != kNone;) {
    text.remove_prefix(start);
    // `npos` is the largest value, so the minimum is the nearer end tag, or `npos` when both are
    // missing. With no end tag ahead, no later document can be complete either, and the loop
    // stops.
    const size_t last_tag = std::min(text.find(kKmlEnd), text.find(u"</gpx>"));
    if (last_tag == kNone) break;
    // "</kml>" and "</gpx>" are both six characters long, so one length serves for either. In
    // "ab<?xml?><kml></kml>cd" the tag is found at 12 after "ab" is cut, the document is 18
    // characters and "cd" remains.
    const std::u16string_view document = text.substr(0, last_tag + kKmlEnd.size());
    if (auto result = by_extension_.at(".kml")->ProcessImportText(request, document)) return result;
    // Steps past a document that brought no result. It holds at least the end tag, so the text
    // shrinks on every round.
    text.remove_prefix(document.size());
  }
  return nullptr;
}

}  // namespace zav
