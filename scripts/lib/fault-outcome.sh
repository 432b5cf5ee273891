# shellcheck shell=bash
# What one run of scripts/fault-sweep left, and whether that is what its fault must give.
# Sourced by scripts/fault-sweep; reads the set-up's globals it sets (tracked, before_sum,
# after_sum, original_sum, pristine_meta, baseline, check_meta, keeps_backup).
# shellcheck disable=SC2154 # those globals

# A folder without files lists none.
shopt -s nullglob
declare -gA state=() extra_sum=()

# measure FOLDER: what the run in FOLDER left, in globals: state[FILE] (old: as before the run;
# new: as the fault-free run left it; same: both, the file is one a run never changes; missing
# or empty; other), extras (files of neither list), extra_sum[FILE], status, out, err.
measure() {
  local folder=$1 file sum name
  status=$(<"$folder.status")
  out=$(<"$folder.out")
  err=$(<"$folder.err")
  extras=()
  local -A known=()
  for file in "${tracked[@]}"; do known[$file]=1; done
  known[config/tarvik/written-missions.txt]=1
  for file in "$folder"/campaign/* "$folder"/reports/* "$folder"/config/tarvik/*; do
    name=${file#"$folder"/}
    [[ -n ${known[$name]:-} ]] || extras+=("$name")
  done
  local -A sums=()
  while read -r sum name; do
    sums[$name]=$sum
  done < <(cd "$folder" && { md5sum -- "${tracked[@]}" "${extras[@]}" 2>/dev/null || true; })
  state=()
  for file in "${tracked[@]}"; do
    sum=${sums[$file]:-missing}
    # An empty file is a place held for a name (where a disk can neither link nor rename
    # without replacing), or what is left of one: no file.
    [[ -s $folder/$file ]] || sum=missing
    if [[ $sum == missing ]]; then state[$file]=missing
    elif [[ $sum == "${before_sum[$file]}" && $sum == "${after_sum[$file]}" ]]; then state[$file]=same
    elif [[ $sum == "${before_sum[$file]}" ]]; then state[$file]=old
    elif [[ $sum == "${after_sum[$file]}" ]]; then state[$file]=new
    else state[$file]=other; fi
  done
  extra_sum=()
  for file in "${extras[@]}"; do extra_sum[$file]=${sums[$file]:-missing}; done
}

# all_in WORDS...: whether every tracked file's state is one of WORDS.
all_in() {
  local file
  for file in "${tracked[@]}"; do
    [[ " $* " == *" ${state[$file]} "* ]] || return 1
  done
}

# told_of NAME: whether the run's messages name the file NAME left behind.
told_of() {
  [[ "$out$err" == *"${1##*/}"* ]]
}

# held_somewhere SUM: whether a tracked file or a file left holds those bytes.
held_somewhere() {
  local file
  for file in "${extras[@]}"; do [[ ${extra_sum[$file]} == "$1" ]] && return 0; done
  for file in "${tracked[@]}"; do
    case ${state[$file]} in
      old | same) [[ ${before_sum[$file]} == "$1" ]] && return 0 ;;
      new) [[ ${after_sum[$file]} == "$1" ]] && return 0 ;;
    esac
  done
  return 1
}

# outcome FOLDER KIND: what the run left, as one word and its details: refused (everything as it
# was), written (everything as the fault-free run left it), told (the mission file written, a
# later failure told), halfway (the previous file left under a name the message gives), killed
# (for KIND kill: whatever a run stopped there may leave), or broken, followed by why.
outcome() {
  local folder=$1 kind=$2 file
  measure "$folder"
  local mission=campaign/campgn01.mis backup=campaign/campgn01.mis.bak
  if [[ -e $folder/$mission && $folder/$mission -ef $folder/$backup ]]; then
    echo "broken the mission file and its .bak are one file"; return
  fi
  for file in "${tracked[@]}"; do
    [[ ${state[$file]} != other ]] || { echo "broken $file holds bytes of neither the run before nor after"; return; }
  done
  local -a untold=()
  for file in "${extras[@]}"; do told_of "$file" || untold+=("$file"); done
  [[ $kind == kill || $status != 137 ]] || { echo "broken the run did not end, and was stopped"; return; }
  if [[ $kind == kill && $status == 137 ]]; then
    for file in "${extras[@]}"; do
      [[ $file == *.tarvik-* ]] || { echo "broken a killed run left $file"; return; }
    done
    for file in "${tracked[@]}"; do
      if [[ ${state[$file]} == missing ]] && ! held_somewhere "${before_sum[$file]}" &&
        ! held_somewhere "${after_sum[$file]}"; then
        echo "broken a killed run lost $file"; return
      fi
    done
    held_somewhere "$original_sum" || { echo "broken a killed run lost the original"; return; }
    echo "killed"; return
  fi
  if all_in old same; then
    ((${#untold[@]} == 0)) || { echo "broken refused, but left $(untold_names) untold [clean-up]"; return; }
    [[ $status != 0 ]] || { echo "broken exit 0, but nothing written"; return; }
    # Silent only where the message itself could not be written (judge).
    [[ -n $out$err ]] || { echo "refused $status silent"; return; }
    echo "refused $status"; return
  fi
  if all_in new same; then
    ((${#untold[@]} == 0)) || { echo "broken written, but left $(untold_names) untold [clean-up]"; return; }
    meta_kept "$folder" || { echo "broken written, but $meta_lost"; return; }
    if [[ $status == 0 ]]; then
      [[ $out == *" written"* || $out == *" restored from "* ]] ||
        { echo "broken exit 0 without saying what was written"; return; }
      echo "written"; return
    fi
    written_then_failed; return
  fi
  if [[ ${state[$mission]} == new ]]; then
    [[ $status != 0 ]] || { echo "broken exit 0, but $(not_new) not written"; return; }
    meta_kept "$folder" || { echo "broken written, but $meta_lost"; return; }
    [[ $keeps_backup == no ]] || held_somewhere "$original_sum" ||
      { echo "broken written, but the original is gone"; return; }
    ((${#untold[@]} == 0)) || { echo "broken written, but left $(untold_names) untold [clean-up]"; return; }
    written_then_failed; return
  fi
  if [[ $err == *"its previous file is kept as "* ]]; then
    ((${#untold[@]} == 0)) || { echo "broken half way, but left $(untold_names) untold [clean-up]"; return; }
    held_somewhere "$original_sum" || { echo "broken half way, and the original is gone"; return; }
    echo "halfway $status"; return
  fi
  if [[ ${state[$mission]} == old ]]; then
    echo "broken $(not_old) replaced, though the campaign was not written"; return
  fi
  echo "broken $(not_new) not written, the rest is"
}

# not_old: the tracked files not as they were before the run.
not_old() {
  local file names=()
  for file in "${tracked[@]}"; do
    [[ ${state[$file]} == old || ${state[$file]} == same ]] || names+=("${file##*/}")
  done
  echo "${names[*]}"
}

# untold_names: the files left that no message names, their suffixes of Tarvik's own unsaid.
untold_names() {
  local file names=()
  for file in "${untold[@]}"; do names+=("$(sed -E 's/\.tarvik-[0-9a-f]{8}/.tarvik-*/' <<<"$file")"); done
  echo "${names[*]}"
}

# not_new: the tracked files not as the fault-free run left them.
not_new() {
  local file names=()
  for file in "${tracked[@]}"; do
    [[ ${state[$file]} == new || ${state[$file]} == same ]] || names+=("${file##*/}")
  done
  echo "${names[*]}"
}

# written_then_failed: the word for a run that wrote the campaign and then failed, which must
# say so.
written_then_failed() {
  # (Where standard error cannot be written, the words go to standard output.)
  if [[ "$out$err" == *" all the same"* || "$out$err" == *" was written; its previous file is kept as "* ]]; then
    echo "told $status"
  else
    echo "broken exit $status, written without saying so"
  fi
}

# meta_kept FOLDER: whether the mission file kept the owner, mode, access list and extended
# attributes of the original (set-ups that give it some); meta_lost says what was not.
meta_kept() {
  [[ $check_meta == yes ]] || return 0
  local now
  now=$(file_meta "$1/campaign/campgn01.mis")
  [[ $now == "$pristine_meta" ]] && return 0
  if [[ ${now%%|*} != "${pristine_meta%%|*}" ]]; then
    meta_lost="its owner, group and mode are ${now%%|*}, not ${pristine_meta%%|*}"
  else
    meta_lost="its extended attributes are [$(attribute_names "${now#*|}")], not [$(attribute_names "${pristine_meta#*|}")] with their values"
  fi
  return 1
}

# attribute_names ATTRIBUTES: the names of file_meta's attributes.
attribute_names() {
  local attribute names=()
  for attribute in $1; do names+=("${attribute%%=*}"); done
  echo "${names[*]}"
}

# file_meta FILE: its owner, group and mode, then "|" and every extended attribute (an access
# list among them) with its value.
file_meta() {
  printf '%s|%s' "$(stat -c '%u:%g:%a' "$1")" \
    "$(getfattr -h -d -m - -e hex "$1" 2>/dev/null | grep -v '^#' | sort | tr '\n' ' ')"
}

# expected KIND PHASE FILE CALL ERROR: what a run must give when CALL fails with ERROR there, one
# or more of refused, refused-any (any failing status: the program did not start), written,
# told, halfway and killed (outcome), and owner-or-mode-lost (written without them).
expected() {
  local kind=$1 phase=$2 what=$3 call=$4 error=$5
  local lookup=no
  # A look-up: of a file's state, of a link, of the current folder, or a folder listed.
  [[ ! $call =~ ^(stat|lstat|fstat|newfstatat|statx|access|faccessat|faccessat2|readlink|readlinkat|getcwd|getdents64)$ ]] || lookup=yes
  [[ ! ($call =~ ^open && $what == folder/read) ]] || lookup=yes
  if [[ $kind == kill ]]; then echo killed; return; fi
  # A run refused as a whole (a read-only file, a lock) writes nothing, whatever else fails;
  # but a disk that keeps no locks (ENOLCK) cannot tell of another program's.
  if [[ $baseline == refused ]]; then
    if [[ $setup_tweak == locked && $call == flock && $error == ENOLCK ]]; then
      echo "refused written"
    else
      echo refused
    fi
    return
  fi
  if [[ $kind == double ]]; then
    # The undo fails too: from the replace on, the message says where the previous file is.
    case $phase in
      undo) echo "told halfway" ;;
      *) echo refused ;;
    esac
    return
  fi
  case $phase in
    start) echo "refused-any written" ;;  # the program loaded: none of Tarvik's own
    before | commit | undo)
      if [[ $call == flock && $error == ENOLCK ]]; then
        echo written  # a disk that keeps no locks
      elif [[ $call =~ ^faccessat && $error == EACCES ]]; then
        echo refused  # the user may not write the file
      elif [[ $lookup == yes ]]; then
        echo "refused written"  # a look-up that guards, made again where it matters
      elif [[ $call =~ ^link && $error == EPERM ]]; then
        echo "refused written"  # a disk that keeps no links: the next way is taken
      elif [[ $call =~ ^(fchown|fchmod)$ && $error == EPERM ]]; then
        # an owner or a mode that the disk, refusing it, keeps none of
        echo "refused written owner-or-mode-lost"
      elif [[ $call == close && $what == */read ]]; then
        echo "refused written"  # a file only read
      elif [[ $what == stream ]]; then
        echo "refused told"  # a message that cannot be shown
      elif [[ $call =~ ^unlink ]]; then
        echo "refused written"  # a name of its own left, and told
      elif [[ $call =~ ^open && $error == ENOENT && $what == */read ]]; then
        echo "refused written"  # a file gone meanwhile, looked for again
      elif [[ ${what%/read} == record ]]; then
        echo "refused written"  # the record and the settings: none when they cannot be read
      else
        echo refused
      fi ;;
    replace) echo refused ;;
    settle) echo written ;;
    after)
      if [[ ($call == flock && $error == ENOLCK) || ($call =~ ^link && $error == EPERM) ]]; then
        echo written  # no locks, or no links: as above
      elif [[ ${what%/read} =~ ^(report|stream)$ && $lookup == no && $what != */read &&
        ! $call =~ ^unlink ]]; then
        echo told  # a report, or the summary, that cannot take its place
      else
        echo "told written"
      fi ;;
  esac
}

# judge KIND PHASE FILE CALL ERROR OUTCOME...: "ok" or "WRONG", and the outcome, with what it
# must be where it is not.
judge() {
  local kind=$1 phase=$2 what=$3 call=$4 error=$5
  local result=$6 word status silent allowed
  read -r word status silent _ <<<"$result"
  # A refusal whose message could not be written is silent of necessity, and only then.
  if [[ $word == refused && -n $silent && $what != stream ]]; then
    echo "WRONG $result; must say why"
    return
  fi
  allowed=$(expected "$kind" "$phase" "$what" "$call" "$error")
  local fits=no
  # A written file that lost only its owner, group or mode, where the disk refused them.
  if [[ $result == "broken written, but its owner, group and mode are "* &&
    " $allowed " == *" owner-or-mode-lost "* ]]; then
    fits=yes
  fi
  case $word in
    refused) [[ " $allowed " == *" refused-any "* || (" $allowed " == *" refused "* && $status == 1) ]] && fits=yes ;;
    written | killed) [[ " $allowed " == *" $word "* ]] && fits=yes ;;
    told) [[ " $allowed " == *" told "* && $status == 4 ]] && fits=yes ;;
    halfway) [[ " $allowed " == *" halfway "* && ($status == 1 || $status == 4) ]] && fits=yes ;;
  esac
  if [[ $fits == yes ]]; then
    echo "ok $result"
  elif [[ " $allowed " == *" $word "* ]]; then
    echo "WRONG $result; must exit $([[ $word == told ]] && echo 4 || echo 1)"
  else
    echo "WRONG $result; must give: $allowed"
  fi
}
