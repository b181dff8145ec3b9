# Expected numbers of the augmented-block reports (models 74 to 77) from an
# independent mixed-model package, on two generated trials.
# Run from this folder:  Rscript lme4_aumentados.R
# Writes the trials in the engine's data layouts and prints the REML
# components, the fixed solutions and the BLUPs that the tests keep as
# constants.
#   um_local.txt      one location, 6 augmented blocks, 4 checks in every
#                     block, 30 new genotypes once each (record, genotype,
#                     fixed column, augmented block, tree, trait); the fixed
#                     column names the check, the new genotypes share the
#                     level "N" (model 76); um_local_74.txt is the same
#                     trial with one fixed level "F" (model 74)
#   dois_locais.txt   two locations, 4 augmented blocks each, 3 checks in
#                     every block, 12 new genotypes per location of which 8
#                     are at both (location, record, genotype, fixed column,
#                     augmented block, genotype-by-location cell, tree,
#                     trait); the fixed column names the check at its
#                     location, the new genotypes of a location share one
#                     level (model 77); dois_locais_75.txt is the same trial
#                     with the location as the fixed level (model 75)
suppressMessages(library(lme4))
ctl <- lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6))
comp <- function(m, nomes) {
  vc <- as.data.frame(VarCorr(m))
  for (n in names(nomes)) cat(sprintf("%-6s %.10f\n", nomes[[n]], vc$vcov[vc$grp == n]))
}
blups <- function(m, grupo) {
  re <- ranef(m)[[grupo]]
  o <- order(-re[, 1], rownames(re))
  for (k in o) cat(sprintf("%s %.10f\n", rownames(re)[k], re[k, 1]))
}
fixos <- function(m) {
  b <- fixef(m)
  for (k in seq_along(b)) cat(sprintf("%s %.10f\n", names(b)[k], b[k]))
  cat(sprintf("media %.10f\n", mean(b)))
}

# ---- one location ---------------------------------------------------------------
set.seed(20261218)
nb <- 6; testem <- c("T1", "T2", "T3", "T4"); novos <- sprintf("G%02d", 1:30)
efT <- c(T1 = 1.0, T2 = -0.5, T3 = 0.3, T4 = -1.2)
efG <- setNames(rnorm(30, 0, 1.5), novos)
efK <- rnorm(nb, 0, 1.0)
linhas <- list()
for (k in 1:nb) {
  gs <- c(testem, novos[((k - 1) * 5 + 1):(k * 5)])
  for (g in sample(gs)) {
    ef <- if (g %in% testem) efT[[g]] else efG[[g]]
    y <- 30 + ef + efK[k] + rnorm(1, 0, 0.8)
    linhas[[length(linhas) + 1]] <- data.frame(gen = g, fixo = if (g %in% testem) g else "N",
                                               bloco = sprintf("K%d", k), y = round(y, 4))
  }
}
d <- do.call(rbind, linhas)
d$registro <- sprintf("P%02d", seq_len(nrow(d)))
for (f in list(list("um_local.txt", d$fixo), list("um_local_74.txt", "F")))
  write.table(data.frame(d$registro, d$gen, f[[2]], d$bloco, 1, sprintf("%.4f", d$y)), f[[1]], quote = FALSE,
              row.names = FALSE, col.names = c("Planta", "Genotipo", "Testem", "Bloco", "Arvore", "Y"))
cat("# model 74: y ~ 1 + (1|gen) + (1|bloco)\n")
m74 <- lmer(y ~ 1 + (1 | gen) + (1 | bloco), data = d, REML = TRUE, control = ctl)
comp(m74, list(gen = "Vg", bloco = "Vbloc", Residual = "Ve"))
fixos(m74)
blups(m74, "gen")
cat("# model 76: y ~ 0 + fixo + (1|gen) + (1|bloco)\n")
m76 <- lmer(y ~ 0 + fixo + (1 | gen) + (1 | bloco), data = d, REML = TRUE, control = ctl)
comp(m76, list(gen = "Vg", bloco = "Vbloc", Residual = "Ve"))
fixos(m76)
blups(m76, "gen")

# ---- two locations -----------------------------------------------------------------
set.seed(20261219)
testem <- c("T1", "T2", "T3"); novos <- sprintf("G%02d", 1:16)
efT <- c(T1 = 0.8, T2 = -0.6, T3 = 0.1)
efG <- setNames(rnorm(16, 0, 1.5), novos)
noLocal <- list(L1 = novos[1:12], L2 = novos[5:16])
efL <- c(L1 = 25, L2 = 31)
linhas <- list()
for (l in c("L1", "L2")) {
  efK <- rnorm(4, 0, 0.9)
  efGL <- setNames(rnorm(length(c(testem, noLocal[[l]])), 0, 0.9), c(testem, noLocal[[l]]))
  for (k in 1:4) {
    gs <- c(testem, noLocal[[l]][((k - 1) * 3 + 1):(k * 3)])
    for (g in sample(gs)) {
      ef <- if (g %in% testem) efT[[g]] else efG[[g]]
      y <- efL[[l]] + ef + efGL[[g]] + efK[k] + rnorm(1, 0, 0.7)
      linhas[[length(linhas) + 1]] <- data.frame(local = l, gen = g,
                                                 fixo = paste0(l, if (g %in% testem) g else "N"),
                                                 bloco = sprintf("%sK%d", l, k), celula = paste0(l, g),
                                                 y = round(y, 4))
    }
  }
}
d <- do.call(rbind, linhas)
d$registro <- sprintf("P%02d", seq_len(nrow(d)))
for (f in list(list("dois_locais.txt", d$fixo), list("dois_locais_75.txt", d$local)))
  write.table(data.frame(d$local, d$registro, d$gen, f[[2]], d$bloco, d$celula, 1, sprintf("%.4f", d$y)), f[[1]],
              quote = FALSE, row.names = FALSE,
              col.names = c("Local", "Planta", "Genotipo", "Testem", "Bloco", "Celula", "Arvore", "Y"))
cat("# model 75: y ~ 0 + local + (1|gen) + (1|bloco) + (1|celula)\n")
m75 <- lmer(y ~ 0 + local + (1 | gen) + (1 | bloco) + (1 | celula), data = d, REML = TRUE, control = ctl)
comp(m75, list(gen = "Vg", bloco = "Vbloc", celula = "Vint", Residual = "Ve"))
fixos(m75)
blups(m75, "gen")
blups(m75, "celula")
cat("# model 77: y ~ 0 + fixo + (1|gen) + (1|bloco) + (1|celula)\n")
m77 <- lmer(y ~ 0 + fixo + (1 | gen) + (1 | bloco) + (1 | celula), data = d, REML = TRUE, control = ctl)
comp(m77, list(gen = "Vg", bloco = "Vbloc", celula = "Vint", Residual = "Ve"))
fixos(m77)
blups(m77, "gen")
blups(m77, "celula")
