# The user's own course directory, made and filled when needed, into $work
# (messages are named $me). Both launchers carry this text, put in by CMake.
#
# A relative XDG_DATA_HOME is to be ignored.
data_home=${XDG_DATA_HOME:-}
case $data_home in
    /*) ;;
    *)
        if [ -z "${HOME:-}" ]; then
            echo "$me: neither HOME nor XDG_DATA_HOME is set: no place for the course's files" >&2
            exit 1
        fi
        data_home=$HOME/.local/share
        ;;
esac
work=$data_home/vlab-course
mkdir -p -- "$work"

# A file the user already has is kept (it may have been edited on purpose),
# unless --reset asks for the course's own copy.
for name in @VLAB_DATA_FILE_LIST@; do
    if [ "$reset" = yes ] || [ ! -e "$work/$name" ]; then
        cp -- "$lib/$name" "$work/$name"
    fi
done

if [ "$reset" = yes ] || [ ! -e "$work/VLABUSER.TXT" ]; then
    cat >"$work/VLABUSER.TXT" <<'TEXT'
This is your own course directory, made by vlab-course. The course runs
here: the data files here are your copies, which you may edit.
vlab-course --reset puts back the course's own copies of the data files.
TEXT
fi
