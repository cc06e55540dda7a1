#!/usr/bin/perl
# Validates a GEDCOM file with Perl's Gedcom module (Debian's libgedcom-perl) against its
# grammar of GEDCOM 5.5.1: prints every problem it finds, one a line, and exits 1 when there is
# any; prints "valid" and exits 0 otherwise.
#
#   gedcom_validate.pl FILE.ged
use strict;
use warnings;

eval { require Gedcom; 1 } or do {
    print "Perl's Gedcom module is not installed (Debian's package libgedcom-perl; scripts/setup.sh installs it)\n";
    exit 2;
};
@ARGV == 1 or die "usage: gedcom_validate.pl FILE.ged\n";

my @problems;
local $SIG{__WARN__} = sub { push @problems, $_[0] };
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $ARGV[0]);
my $ok = $ged && $ged->validate;
print @problems;
if (!$ok || @problems) {
    print "invalid\n";
    exit 1;
}
print "valid\n";
exit 0;
