#!/usr/bin/env bash
# Checks the relative links and pictures of README.md and docs/**/*.md:
# every link that is not an address (http:, https:, mailto:, ...) must name a
# file or folder of the tree, and a link with an #anchor into a Markdown file
# must name one of that file's headings, made into an anchor as GitHub makes
# it (lower case; letters, digits, blanks, '-' and '_' kept, every other mark
# dropped; blanks made '-'; a repeated anchor gets -1, -2, ...). Only the
# anchors of ASCII headings are worked out here: an anchor that none of them
# makes is broken, and the message names a heading outside ASCII if there is
# one (keep the headings that links point at to ASCII).
#
#   check-doc-links.sh ROOT    checks ROOT/README.md and ROOT/docs
#
# Prints each broken link as FILE:LINE: TARGET (why) and exits 1 when there
# is one, 0 when every link holds. Fenced code blocks and code spans are not
# read.
set -u
root=${1:?usage: check-doc-links.sh ROOT}
root=$(cd "$root" && pwd -P) || exit 2

files=()
[ -f "$root/README.md" ] && files+=("$root/README.md")
if [ -d "$root/docs" ]; then
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$root/docs" -name '*.md' -type f -print0 | sort -z)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "no README.md and no docs/ under $root" >&2
  exit 2
fi

# The links of one file, a line each: LINE<TAB>TARGET.
links() {
  awk '
    /^[ \t]*(```|~~~)/ { fence = !fence; next }
    fence { next }
    {
      line = $0
      gsub(/`[^`]*`/, "", line)          # code spans
      # [text](target) and ![alt](target); the target ends at a blank or ")"
      while (match(line, /\]\([^)]*\)/)) {
        t = substr(line, RSTART + 2, RLENGTH - 3)
        sub(/^[ \t]*</, "", t); sub(/>[ \t]*$/, "", t)
        sub(/[ \t].*$/, "", t)             # a title after the target
        print NR "\t" t
        line = substr(line, RSTART + RLENGTH)
      }
      line = $0
      gsub(/`[^`]*`/, "", line)
      # <img src="..."> and <a href="...">
      while (match(line, /(src|href)="[^"]*"/)) {
        t = substr(line, RSTART, RLENGTH)
        sub(/^(src|href)="/, "", t); sub(/"$/, "", t)
        print NR "\t" t
        line = substr(line, RSTART + RLENGTH)
      }
      # reference definitions: [label]: target
      if (match($0, /^( |  |   )?\[[^]]+\]:[ \t]+[^ \t]+/)) {
        t = $0
        sub(/^ *\[[^]]+\]:[ \t]+/, "", t); sub(/[ \t].*$/, "", t)
        sub(/^</, "", t); sub(/>$/, "", t)
        print NR "\t" t
      }
    }' "$1"
}

# The anchors of one Markdown file, one a line; a heading with a byte outside
# ASCII is printed as "!LINE" instead.
anchors() {
  awk '
    /^[ \t]*(```|~~~)/ { fence = !fence; next }
    fence { next }
    /^( |  |   )?#+([ \t]|$)/ {
      h = $0
      marks = h; sub(/^ *#+/, "", marks)
      if (length(h) - length(marks) - (match(h, /#/) - 1) > 6) next
      sub(/^ *#+[ \t]*/, "", h); sub(/[ \t]+#+[ \t]*$/, "", h); sub(/[ \t]+$/, "", h)
      if (h ~ /[^\001-\177]/) { print "!" NR; next }
      # a link or picture in a heading keeps its text
      while (match(h, /!?\[[^]]*\]\([^)]*\)/)) {
        inner = substr(h, RSTART, RLENGTH)
        sub(/^!?\[/, "", inner); sub(/\]\([^)]*\)$/, "", inner)
        h = substr(h, 1, RSTART - 1) inner substr(h, RSTART + RLENGTH)
      }
      h = tolower(h)
      gsub(/[^a-z0-9 _-]/, "", h)
      gsub(/ /, "-", h)
      n = seen[h]++
      print (n ? h "-" n : h)
    }' "$1"
}

status=0
declare -A anchor_cache=()  # the anchors of each Markdown file, worked out once
broken() {
  echo "${1#"$root"/}:$2: $3 ($4)"
  status=1
}

for f in "${files[@]}"; do
  dir=${f%/*}
  while IFS=$'\t' read -r line target; do
    [ -n "$target" ] || { broken "$f" "$line" "()" "an empty link"; continue; }
    case "$target" in
      *://*|mailto:*|tel:*|data:*) continue ;;
    esac
    path=${target%%#*}
    anchor=""
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    path=${path%%\?*}
    path=${path//%20/ }
    if [ -z "$path" ]; then
      resolved=$f
    elif [[ "$path" == /* ]]; then
      resolved=$root$path
    else
      resolved=$dir/$path
    fi
    if [ ! -e "$resolved" ]; then
      broken "$f" "$line" "$target" "no such file"
      continue
    fi
    real=$resolved
    [[ "$resolved" == *..* || -L "$resolved" ]] && real=$(realpath -m "$resolved")
    if [[ "$real" != "$root" && "$real" != "$root"/* ]]; then
      broken "$f" "$line" "$target" "outside the tree"
      continue
    fi
    if [ -n "$anchor" ]; then
      if [[ "$real" != *.md ]]; then
        broken "$f" "$line" "$target" "an anchor into a file that is not Markdown"
        continue
      fi
      if [ -z "${anchor_cache[$real]+set}" ]; then anchor_cache[$real]=$(anchors "$real"); fi
      list=${anchor_cache[$real]}
      if ! grep -qxF -- "$anchor" <<<"$list"; then
        why="no heading makes that anchor"
        if grep -q '^!' <<<"$list"; then
          why="$why; the heading at line $(grep -m1 '^!' <<<"$list" | tr -d '!') is outside ASCII"
        fi
        broken "$f" "$line" "$target" "$why"
      fi
    fi
  done < <(links "$f")
done
exit $status
